/*
 * Checks the text that reaches a log sink, first as whole captured lines with their level tag,
 * then as the bare message and context object that a replacement sink receives.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/support/LogCapture.h"

namespace {

class ContextSink final : public LogSink {
 public:
  std::string text;
  const Object* context = nullptr;
  void Write(LogLevel, std::string_view t, const Object* c) override {
    text = t;
    context = c;
  }
};

TEST(LogTest, FormattedLinesAtEachLevelWithAndWithoutContext) {
  LogCapture log;
  Log::Info("{} of {}", 3, std::string("five"));
  Log::Warning("no layer named \"{}\"", "Water");
  Log::Error("{:.2f} s", 0.5);
  // With no arguments to insert, the text isn't treated as a format, so the braces come through
  // unchanged.
  Log::Info("braces stay as written in a plain text: {}");
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[info] 3 of five", "[warning] no layer named \"Water\"",
                                                   "[error] 0.50 s", "[info] braces stay as written in a plain text: {}"}));

  Scene scene;
  Node* node = scene.CreateNode("N");
  ContextSink sink;
  LogSink* previous = Log::SetSink(&sink);
  Log::Warning(node, "node {} is {}", node->Name(), "inactive");
  EXPECT_EQ(sink.text, "node N is inactive");
  EXPECT_EQ(sink.context, node);
  Log::Error("plain text about a node", node);
  EXPECT_EQ(sink.text, "plain text about a node");
  EXPECT_EQ(sink.context, node);
  // The sink is a local, so the earlier one goes back before it leaves scope.
  Log::SetSink(previous);
}

}  // namespace
