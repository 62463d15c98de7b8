#pragma once
// The platform services the game reaches, installed once at start-up. Game and toolkit
// code asks here (Platform::GetPublisherSdk().ShowBanner()); the game binary installs
// the desktop stand-ins, tests the scripted ones. Main thread.
//
// A service asked for before anything was installed is a scripted one (quiet, in memory)
// and storage follows Application::persistentDataPath, so unit tests of game code need
// no set-up. Services built on storage hold it by reference: install storage first, or
// use InstallDesktop / InstallScripted, which build everything in the right order.
#include <memory>
#include <string>

#include "engine/platform/Analytics.h"
#include "engine/platform/AutoRotationSetting.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/platform/Storage.h"
#include "engine/platform/UrlOpener.h"

class ScriptedAnalytics;
class ScriptedAutoRotation;
class ScriptedDeviceLanguage;
class ScriptedHaptics;
class ScriptedPublisherSdk;
class ScriptedUrlOpener;

struct DesktopPlatformOptions {
  // Headless runs: videos finish by themselves, links are not opened, controllers are
  // not touched.
  bool headless = false;
  // Placeholder videos finish by themselves in a windowed run too (until a screen draws
  // them and offers the finish button).
  bool autoFinishVideos = false;
  // When set, storage changes nothing in the data folder and says this (another instance
  // of the game owns the folder).
  std::string refuseWrites = {};
};

// What InstallScripted built, for tests to script and inspect.
struct ScriptedPlatform {
  ScriptedPublisherSdk& publisherSdk;
  ScriptedAnalytics& analytics;
  ScriptedHaptics& haptics;
  ScriptedUrlOpener& urlOpener;
  ScriptedAutoRotation& autoRotation;
  ScriptedDeviceLanguage& deviceLanguage;
};

class Platform {
 public:
  static Storage& GetStorage();
  static KeyValueStore& GetKeyValueStore();
  static PublisherSdk& GetPublisherSdk();
  static Analytics& GetAnalytics();
  static Haptics& GetHaptics();
  static UrlOpener& GetUrlOpener();
  static AutoRotationSetting& GetAutoRotation();
  static DeviceLanguage& GetDeviceLanguage();

  // Replacing storage also drops the key-value store built on it.
  static void Set(std::unique_ptr<Storage> storage);
  static void Set(std::unique_ptr<PublisherSdk> sdk);
  static void Set(std::unique_ptr<Analytics> analytics);
  static void Set(std::unique_ptr<Haptics> haptics);
  static void Set(std::unique_ptr<UrlOpener> urlOpener);
  static void Set(std::unique_ptr<AutoRotationSetting> autoRotation);
  static void Set(std::unique_ptr<DeviceLanguage> deviceLanguage);

  // Everything on the data folder set in Application::persistentDataPath (set it first,
  // with DataFolder::Use).
  static void InstallDesktop(const DesktopPlatformOptions& options);
  // Scripted services over disk storage in Application::persistentDataPath.
  static ScriptedPlatform InstallScripted();
  // Destroys every service, dependants first.
  static void Shutdown();

  // Main thread, once per frame (PlatformSystem): the SDK's clock and completions.
  static void Tick(float unscaledDelta);
};
