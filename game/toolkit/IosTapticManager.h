#pragma once
// The iOS taptic engine's entry points. This build has no taptic bridge: every call does
// nothing and IsSupport answers false; VibrationManager never calls them.
namespace Toolkit {

enum class ImpactFeedback { Light = 0, Medium = 1, Heavy = 2 };
enum class NotificationFeedback { Success = 0, Warning = 1, Error = 2 };

class IosTapticManager {
 public:
  static void Notification(NotificationFeedback /*feedback*/) {}
  static void Impact(ImpactFeedback /*feedback*/) {}
  static void Selection() {}
  static bool IsSupport() { return false; }
};

}  // namespace Toolkit
