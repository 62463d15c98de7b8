/*
 * Turns the argument list into a CommandLine in a single pass, then checks the rules that span two
 * options. Small helpers fetch and convert the values: each takes the argument after the option,
 * moves the loop past it and writes the error text itself when it fails. The first fault ends the
 * parse with false. Checks that need more than the arguments, such as whether a theme or weapon
 * exists, are left to the code that uses the options.
 */
#include "game/app/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace {

// The whole text must be the number. For "12x" the conversion stops at the x, so `end` is not the
// end of the text and the answer is false. Empty text, a leading space or plus sign, and values
// beyond 64 bits are refused too.
bool ParseInt(const std::string& text, int64_t& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// "top,bottom,left,right", each a whole number of pixels, 0 or more.
bool ParseInsets(const std::string& text, float (&out)[4]) {
  std::size_t pos = 0;
  for (int i = 0; i < 4; ++i) {
    // The first three values end at a comma, and the fourth takes all that is left. Given
    // "1,2,3,4,5" the last piece is "4,5", which ParseInt refuses, so a fifth value is an error.
    const std::size_t end = i < 3 ? text.find(',', pos) : text.size();
    if (end == std::string::npos) return false;
    int64_t v = 0;
    if (!ParseInt(text.substr(pos, end - pos), v) || v < 0 || v > 10000) return false;
    out[i] = static_cast<float>(v);
    pos = end + 1;
  }
  return true;
}

}  // namespace

// `out` is filled while the arguments are read, so after a false answer it may hold part of them
// and should not be used. When an option is repeated, the last one counts.
bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Refuses a following argument that starts with two dashes, so "--seed --dev" reports a
    // missing value instead of swallowing the next option. A single dash passes, which lets
    // "--clock-offset-hours -2.5" through.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = a + " needs a value";
        return false;
      }
      // Moving `i` here keeps the loop from reading the value as an option of its own.
      into = args[++i];
      return true;
    };
    // Builds on `value`, which has already set the error if the argument is missing. `into` may
    // have been overwritten when this fails on the minimum.
    auto number = [&](int64_t& into, int64_t min) {
      std::string text;
      if (!value(text)) return false;
      if (!ParseInt(text, into) || into < min) {
        error = a + " needs a whole number of at least " + std::to_string(min) + ", got \"" + text + "\"";
        return false;
      }
      return true;
    };
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--validate") {
      out.validate = true;
    } else if (a == "--autoplay") {
      out.autoplay = true;
    } else if (a == "--dev") {
      out.dev = true;
    } else if (a == "--cohort") {
      if (!value(out.cohort)) return false;
    } else if (a == "--currency") {
      // Parsed into a local because the field is optional: it stays unset unless the number is
      // good, and a balance of 0 remains different from no option.
      int64_t n = 0;
      if (!number(n, 0)) return false;
      out.currency = n;
    } else if (a == "--draw-colliders") {
      out.drawColliders = true;
    } else if (a == "--draw-navmesh") {
      out.drawNavMesh = true;
    } else if (a == "--frames") {
      if (!number(out.frames, 0)) return false;
    } else if (a == "--seed") {
      // Read as a signed number and converted after the minimum of 0 was checked, so the largest
      // seed accepted is the largest signed 64-bit value.
      int64_t s = 0;
      if (!number(s, 0)) return false;
      out.seed = static_cast<uint64_t>(s);
    } else if (a == "--data-dir") {
      if (!value(out.dataDir)) return false;
    } else if (a == "--assets") {
      if (!value(out.assetsDir)) return false;
    } else if (a == "--scene") {
      if (!value(out.scene)) return false;
    } else if (a == "--screenshot") {
      if (!value(out.screenshot)) return false;
    } else if (a == "--record-audio") {
      if (!value(out.recordAudio)) return false;
    } else if (a == "--safe-area") {
      std::string text;
      if (!value(text)) return false;
      if (!ParseInsets(text, out.safeArea)) {
        error = "--safe-area needs four whole numbers of pixels, top,bottom,left,right, got \"" + text + "\"";
        return false;
      }
    } else if (a == "--weapon") {
      if (!value(out.weapon)) return false;
    } else if (a == "--clock-offset-hours") {
      std::string text;
      if (!value(text)) return false;
      char* end = nullptr;
      // strtod also reads "nan" and "inf". The range test below is written as a negated condition
      // because each comparison with NaN is false, so NaN is refused along with the infinities.
      // The bound is 100 years of 8760 hours, which makes 876000.
      const double hours = std::strtod(text.c_str(), &end);
      // Beyond a century either way the tick count would overflow the record's timestamps.
      if (text.empty() || end != text.c_str() + text.size() || !(hours > -876000.0 && hours < 876000.0)) {
        error = "--clock-offset-hours needs a number of hours, got \"" + text + "\"";
        return false;
      }
      out.clockOffsetHours = hours;
    } else if (a == "--tour") {
      if (!value(out.tourDir)) return false;
    } else if (a == "--level") {
      if (!number(out.level, 0)) return false;
    } else if (a == "--ambiance") {
      if (!value(out.ambiance)) return false;
    } else if (a == "--no-instancing") {
      out.noInstancing = true;
    } else if (a == "--at-frame") {
      if (!number(out.screenshotFrame, 0)) return false;
    } else {
      error = "unknown option " + a + " (try --help)";
      return false;
    }
  }
  // Checked after the loop so that --dev may come before or after the offset. Where NDEBUG is not
  // defined the body is empty, as GameRunner treats such builds as development runs anyway.
  if (out.clockOffsetHours != 0 && !out.dev) {
#ifdef NDEBUG
    error = "--clock-offset-hours is for development runs: add --dev";
    return false;
#endif
  }
  // -1 means --at-frame was not given, and the default is filled in only for a screenshot. An
  // explicit 0 is kept, and RunScreenshot refuses it.
  if (!out.screenshot.empty() && out.screenshotFrame < 0) out.screenshotFrame = 1;
  if (out.screenshot.empty() && out.screenshotFrame >= 0) {
    error = "--at-frame needs --screenshot FILE";
    return false;
  }
  return true;
}

// The text is returned exactly as laid out and belongs to the program, so the caller must not free
// it. It is kept by hand: a change to the options in Parse needs one here too.
const char* CommandLine::HelpText() {
  return R"(gale - steer with one finger, lift it to blow the enemies off the level.

Usage: gale [options]

Play:
  (no options)          play in a window (needs a display)
  --autoplay            let the bot play through touches, level after level (also headless)
  --level N             (with --dev) start at level index N; the saved record keeps it
  --ambiance NAME       (with --dev) force the theme NAME (DayMeadow, DesertDusk, Snow,
                        NightNeon) on every level
  --weapon NAME         (with --dev) every run starts with that weapon (blower, ...)
  --no-instancing       (with --dev) enemy crowds are animated and drawn one by one, not
                        by the instanced player, so the two looks can be compared
  --clock-offset-hours H  development runs: shift the UTC clock by H hours (idle
                        earnings, mission expiry); H may be negative or fractional
  --dev                 development run: rewarded videos are simulated, the testers'
                        panel opens without its code
  --cohort NAME         development runs: force the A/B cohort NAME for this run
  --currency N          development runs: set the saved soft-currency balance to N
  --draw-colliders      development runs: draw every collider over the level (windowed
                        and --screenshot runs), coloured static, dynamic, trigger, sleeping
  --draw-navmesh        development runs: draw the navigation mesh over the level

Headless runs, tests and bots:
  --headless            no window and no sound; frames last exactly 1/60 s
  --frames N            stop after N frames (headless runs end with a JSON summary line)
  --seed N              seed every random generator, so a run replays exactly
  --screenshot FILE     render offscreen and write a PNG ...
  --at-frame N          ... at frame N (default 1)
  --record-audio FILE   write the mixed sound of the run to a WAV file (also headless;
                        sound is on for the run whatever the saved setting)
  --tour DIR            play through the screens offscreen (720x1280, fixed seed), write
                        one PNG per screen state into DIR, print their paths and exit

Data:
  --data-dir DIR        the application data folder (saved progress, settings)
  --assets DIR          designer data root (default: the shipped assets/)
  --scene FILE          scene under the assets root (default scenes/Main.json)
  --safe-area T,B,L,R   simulate a notch: pixels the screen loses at the top, bottom,
                        left and right edges, so layouts can be checked
  --validate            check all designer data, report every fault, and exit
  --version             print the version and the source it was built from, and exit

Log lines go to standard error as [info], [warning] and [error].
Exit status: 0 on success, non-zero with a one-line reason otherwise.
)";
}
