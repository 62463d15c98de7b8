#pragma once
// Shows the current locale's text for its key on the label of its node, and follows
// language changes.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"

class Text;

namespace Toolkit {

class LocalizedText : public Behaviour {
 public:
  std::string key;

  // Gives the label room for the key's longest translation, so that a label first shown in
  // play (a tutorial hint, a banner) takes its text without allocating.
  void PrepareForPlay() override { MakeRoomFor(key); }
  // Room on the label for the longest translation of `someKey`, for a key set later in play.
  void MakeRoomFor(const std::string& someKey);
  void Awake() override;
  void Start() override;
  // Stores the key and shows its text at once.
  void ChangeKey(const std::string& newKey);
  void Apply();

  static void Reflect(Reflector<LocalizedText>& r) { r.Field("key", &LocalizedText::key); }

 private:
  Ref<Text> text_;
};

}  // namespace Toolkit
