/*
 * Owns the platform services in one set of slots and hands out references to them. A getter that
 * finds its slot empty fills it with a default, while the two Install functions shut everything
 * down and then fill all slots, storage first. Some services keep references to storage or to the
 * key-value store, so creation runs from storage upwards and destruction runs the other way. A
 * reference from a getter is good only until its slot is replaced or shut down.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/DesktopAutoRotation.h"
#include "engine/platform/DesktopDeviceLanguage.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/DesktopPublisherSdk.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/DiskStorage.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/ScriptedAnalytics.h"
#include "engine/platform/ScriptedAutoRotation.h"
#include "engine/platform/ScriptedDeviceLanguage.h"
#include "engine/platform/ScriptedHaptics.h"
#include "engine/platform/ScriptedPublisherSdk.h"
#include "engine/platform/ScriptedUrlOpener.h"

namespace {

// Declared in dependency order: members are destroyed bottom-up, so services built on
// storage go before it.
struct Services {
  std::unique_ptr<Storage> storage;
  std::unique_ptr<KeyValueStore> keyValueStore;
  std::unique_ptr<PublisherSdk> publisherSdk;
  std::unique_ptr<Analytics> analytics;
  std::unique_ptr<Haptics> haptics;
  std::unique_ptr<UrlOpener> urlOpener;
  std::unique_ptr<AutoRotationSetting> autoRotation;
  std::unique_ptr<DeviceLanguage> deviceLanguage;

  // The slots outlive a shutdown and can be filled again, so this repeats by hand the order the
  // destructor would use. A new member needs its reset here, in the mirrored position.
  void Clear() {
    deviceLanguage.reset();
    autoRotation.reset();
    urlOpener.reset();
    haptics.reset();
    analytics.reset();
    publisherSdk.reset();
    keyValueStore.reset();
    storage.reset();
  }
};

// The static is built at the first call, so code that runs during another file's static
// initialisation still finds it constructed.
Services& S() {
  static Services services;
  return services;
}

// T is the slot's interface and Fallback the class built when it is empty; Fallback must derive
// from T and be constructible without arguments. A filled slot is returned untouched.
template <class T, class Fallback>
T& GetOr(std::unique_ptr<T>& slot) {
  if (!slot) slot = std::make_unique<Fallback>();
  return *slot;
}

}  // namespace

Storage& Platform::GetStorage() {
  auto& s = S().storage;
  if (!s) s = std::make_unique<DiskStorage>();
  return *s;
}

KeyValueStore& Platform::GetKeyValueStore() {
  auto& kv = S().keyValueStore;
  // GetStorage fills the storage slot if needed, so the reference the store keeps is to an object
  // owned here.
  if (!kv) kv = std::make_unique<KeyValueStore>(GetStorage());
  return *kv;
}

PublisherSdk& Platform::GetPublisherSdk() { return GetOr<PublisherSdk, ScriptedPublisherSdk>(S().publisherSdk); }
Analytics& Platform::GetAnalytics() { return GetOr<Analytics, ScriptedAnalytics>(S().analytics); }
Haptics& Platform::GetHaptics() { return GetOr<Haptics, ScriptedHaptics>(S().haptics); }
UrlOpener& Platform::GetUrlOpener() { return GetOr<UrlOpener, ScriptedUrlOpener>(S().urlOpener); }
AutoRotationSetting& Platform::GetAutoRotation() {
  return GetOr<AutoRotationSetting, ScriptedAutoRotation>(S().autoRotation);
}
DeviceLanguage& Platform::GetDeviceLanguage() {
  return GetOr<DeviceLanguage, ScriptedDeviceLanguage>(S().deviceLanguage);
}

// The store refers to the old storage, so it goes before the assignment destroys that storage. The
// next GetKeyValueStore builds a store on the new one.
void Platform::Set(std::unique_ptr<Storage> storage) {
  S().keyValueStore.reset();
  S().storage = std::move(storage);
}
void Platform::Set(std::unique_ptr<PublisherSdk> sdk) { S().publisherSdk = std::move(sdk); }
void Platform::Set(std::unique_ptr<Analytics> analytics) { S().analytics = std::move(analytics); }
void Platform::Set(std::unique_ptr<Haptics> haptics) { S().haptics = std::move(haptics); }
void Platform::Set(std::unique_ptr<UrlOpener> urlOpener) { S().urlOpener = std::move(urlOpener); }
void Platform::Set(std::unique_ptr<AutoRotationSetting> autoRotation) { S().autoRotation = std::move(autoRotation); }
void Platform::Set(std::unique_ptr<DeviceLanguage> deviceLanguage) { S().deviceLanguage = std::move(deviceLanguage); }

void Platform::InstallDesktop(const DesktopPlatformOptions& options) {
  // Assigning over filled slots instead would destroy the old storage while services built on it
  // were still alive.
  Shutdown();
  Services& s = S();
  auto storage = std::make_unique<DiskStorage>();
  // Applied before any service receives the storage, so none can write ahead of the refusal.
  if (!options.refuseWrites.empty()) storage->RefuseWrites(options.refuseWrites);
  s.storage = std::move(storage);
  s.keyValueStore = std::make_unique<KeyValueStore>(*s.storage);
  // Either option is enough: a headless run passes true even with autoFinishVideos false.
  s.publisherSdk = std::make_unique<DesktopPublisherSdk>(*s.storage, *s.keyValueStore,
                                                         options.headless || options.autoFinishVideos);
  s.analytics = std::make_unique<JsonLinesAnalytics>(*s.storage);
  s.haptics = std::make_unique<DesktopHaptics>(!options.headless);
  s.urlOpener = std::make_unique<DesktopUrlOpener>(options.headless);
  s.autoRotation = std::make_unique<DesktopAutoRotation>(*s.storage);
  s.deviceLanguage = std::make_unique<DesktopDeviceLanguage>();
}

ScriptedPlatform Platform::InstallScripted() {
  Shutdown();
  Services& s = S();
  s.storage = std::make_unique<DiskStorage>();
  s.keyValueStore = std::make_unique<KeyValueStore>(*s.storage);
  auto sdk = std::make_unique<ScriptedPublisherSdk>();
  auto analytics = std::make_unique<ScriptedAnalytics>();
  auto haptics = std::make_unique<ScriptedHaptics>();
  auto urls = std::make_unique<ScriptedUrlOpener>();
  auto rotation = std::make_unique<ScriptedAutoRotation>();
  auto language = std::make_unique<ScriptedDeviceLanguage>();
  // The references are taken while the local pointers still own the objects. Moving a unique_ptr
  // does not move its object, so they stay valid until the service is replaced or shut down.
  ScriptedPlatform out{*sdk, *analytics, *haptics, *urls, *rotation, *language};
  s.publisherSdk = std::move(sdk);
  s.analytics = std::move(analytics);
  s.haptics = std::move(haptics);
  s.urlOpener = std::move(urls);
  s.autoRotation = std::move(rotation);
  s.deviceLanguage = std::move(language);
  return out;
}

void Platform::Shutdown() { S().Clear(); }

// Unlike the getters, this creates nothing: with no SDK in the slot, the frame passes without
// effect.
void Platform::Tick(float unscaledDelta) {
  if (S().publisherSdk) S().publisherSdk->Tick(unscaledDelta);
}
