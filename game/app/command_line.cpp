/*
 * Turns the program's arguments into a CommandLine and a list of error messages, without printing
 * or exiting itself. One loop matches each argument by its exact text; two lambdas inside it fetch
 * an option's value and parse a whole number, and report into the same error list. Parsing goes on
 * after an error, so one run can show several. The options are fit for use only when that list is
 * empty, which the caller has to check first.
 */
#include "game/app/command_line.h"

#include <charconv>
#include <optional>
#include <type_traits>

#include "engine/core/number_text.h"
#include "engine/net/url_scheme.h"

namespace zindra {

namespace {
// Succeeds only when the whole text is a number: "12" passes, "12x" fails because parsing stops
// before the end. After a failure out is not to be relied on; for integers it may already hold the
// 12.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    std::optional<double> value = engine::ParseDouble(text);
    if (value) out = static_cast<T>(*value);
    return value.has_value();
  } else {
    // from_chars skips no spaces, takes no leading plus and refuses a value too large for T. For
    // an unsigned T, such as the seed's, it refuses a minus sign too.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
  }
}
}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  CommandLine& o = result.options;
  auto& errors = result.errors;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument by moving the loop's own index, so the loop does not read it again
    // as an option. The text is taken as it stands: in "--level --bot" the level's value is
    // "--bot", which fails as a number, and the bot stays off. arg still refers to the option, so
    // messages name the right one.
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        errors.push_back(arg + " needs " + what);
        return std::nullopt;
      }
      return args[++i];
    };
    auto number = [&](auto& out, const char* what, long long min) {
      if (auto v = value(what)) {
        if (!ParseNumber(*v, out) || static_cast<long long>(out) < min)
          errors.push_back(arg + ": \"" + *v + "\" is not " + what);
      }
    };
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--frames") {
      int n = 0;
      number(n, "a frame count of 0 or more", 0);
      o.frames = n;
    } else if (arg == "--seed") {
      number(o.seed, "a seed (a whole number of 0 or more)", 0);
      // Kept apart from the value, so that "--seed 1" can be told from the default seed of 1.
      o.seedGiven = true;
    } else if (arg == "--data-dir") {
      if (auto v = value("a folder")) o.dataDir = *v;
    } else if (arg == "--painted") {
      // The test is on the optional, not on the text, so an empty folder name is stored and stays
      // distinct from an option never given.
      if (auto v = value("a folder (or \"\" for none)")) o.paintedDir = *v;
    } else if (arg == "--level") {
      int n = 0;
      number(n, "a level number of 1 or more", 1);
      o.level = n;
    } else if (arg == "--levels") {
      if (auto v = value("a folder")) o.levelsDir = *v;
    } else if (arg == "--remote-root") {
      if (auto v = value("an http or https address (or \"\" for none)")) {
        if (v->empty() || engine::HasScheme(*v, "http") || engine::HasScheme(*v, "https"))
          o.remoteRoot = *v;
        else
          errors.push_back("--remote-root: \"" + *v + "\" is not an http or https address");
      }
    } else if (arg == "--ad-fill-rate") {
      double rate = 0;
      if (auto v = value("a fill rate from 0 to 1")) {
        if (ParseNumber(*v, rate) && rate >= 0 && rate <= 1)
          o.adFillRate = rate;
        else
          errors.push_back("--ad-fill-rate: \"" + *v + "\" is not a fill rate from 0 to 1");
      }
    } else if (arg == "--ad-latency") {
      double seconds = 0;
      if (auto v = value("a time in seconds of 0 or more")) {
        // The message below spells out the 60, so it has to change together with
        // kMaxAdLatencySeconds.
        if (ParseNumber(*v, seconds) && seconds >= 0 && seconds <= kMaxAdLatencySeconds)
          o.adLatency = seconds;
        else
          errors.push_back("--ad-latency: \"" + *v + "\" is not a time in seconds from 0 to 60");
      }
    } else if (arg == "--bot") {
      o.bot = true;
    } else if (arg == "--bot-videos") {
      o.botVideos = true;
    } else if (arg == "--screenshot") {
      if (auto v = value("a file name")) o.screenshot = *v;
    } else if (arg == "--scene") {
      if (auto v = value("start, map, game or demo")) {
        if (*v == "start" || *v == "map" || *v == "game" || *v == "demo")
          o.scene = *v;
        else
          errors.push_back("--scene: \"" + *v + "\" is not start, map, game or demo");
      }
    } else if (arg == "--check-levels") {
      if (auto v = value("a folder")) o.checkLevelsDir = *v;
    } else if (arg == "--trace") {
      if (auto v = value("a file name")) o.traceFile = *v;
    } else if (arg == "--report-first-frame") {
      o.reportFirstFrame = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing does not stop here: a wrong option beside --help still fills the error list, which
      // RunApp looks at first.
      o.help = true;
    } else {
      errors.push_back("unknown option \"" + arg + "\"");
    }
  }
  return result;
}

// The defaults and limits named here are plain text, not taken from CommandLine, so a changed
// default has to be changed here as well.
std::string Usage() {
  return "usage: zindra [options]\n"
         "  --headless            no window and no audio device\n"
         "  --frames N            stop after N frames\n"
         "  --seed S              seed of the game's random numbers (default 1)\n"
         "  --data-dir DIR        folder of the settings and kept pictures (default: the user's data folder)\n"
         "  --painted DIR         folder of the pictures the build painted (default: the build's own; \"\": none)\n"
         "  --level N             start in the game scene at level N\n"
         "  --levels DIR          folder the level files are loaded from (default: the shipped levels)\n"
         "  --remote-root URL     server of the remote configuration and promotions, ending in / (\"\": offline;\n"
         "                        default: the build's own, none when headless)\n"
         "  --ad-fill-rate R      how often a house ad loads, from 0 to 1 (default 0.9)\n"
         "  --ad-latency S        how long a house ad takes to load, in seconds (default 1.2)\n"
         "  --bot                 the built-in player plays\n"
         "  --bot-videos          with --bot: it watches a video to continue a lost level when one is ready\n"
         "  --screenshot FILE     write the last frame as a PNG\n"
         "  --scene start|map|game|demo  the scene to open (demo: the engine showcase)\n"
         "  --check-levels DIR    check every level file in DIR and exit non-zero on any error\n"
         "  --trace FILE          with --headless: write one JSON line per frame\n"
         "  --report-first-frame  print the time to the first frame on screen on stderr, then exit at once\n"
         "  --help                this text\n";
}

}  // namespace zindra
