#pragma once
// A joining piece: the start piece, the piece between two sections, or the finish piece.
// Its entry and exit block the way; its target is where the player and the followers end
// the section before it.
//
//   CLOSED --Open--> OPENED_ENTRY --Next--> OPENED_EXIT   (the start piece goes straight to Next)
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"

class SectionTransition : public Behaviour {
 public:
  enum class State : int32_t { CLOSED = 0, OPENED_ENTRY = 1, OPENED_EXIT = 2 };

  Ref<Node> start;  // where the piece is entered
  Ref<Node> end;    // where it is left
  Ref<Node> playerStart;
  Ref<Node> target;  // the finish target's node
  Ref<Node> entry;   // each of these three may be absent
  Ref<Node> exit;
  Ref<Node> completeFxCont;
  State state = State::CLOSED;

  // The section before the piece is cleared: its target shows and the way onto it opens.
  void Open();
  // The section before the piece ended: the way back closes and the way on opens.
  void Next();
  void Complete();
  // Shows or hides `obj` when there is one.
  static void SetActiveCheck(Node* obj, bool active);

  void Awake() override;

  static void Reflect(Reflector<SectionTransition>& r) {
    r.Field("start", &SectionTransition::start)
        .Field("end", &SectionTransition::end)
        .Field("playerStart", &SectionTransition::playerStart)
        .Field("target", &SectionTransition::target)
        .Field("entry", &SectionTransition::entry)
        .Field("exit", &SectionTransition::exit)
        .Field("completeFxCont", &SectionTransition::completeFxCont);
  }
};

template <>
struct EnumTraits<SectionTransition::State> {
  static constexpr std::array<std::pair<SectionTransition::State, std::string_view>, 3> entries{{
      {SectionTransition::State::CLOSED, "CLOSED"},
      {SectionTransition::State::OPENED_ENTRY, "OPENED_ENTRY"},
      {SectionTransition::State::OPENED_EXIT, "OPENED_EXIT"},
  }};
};
