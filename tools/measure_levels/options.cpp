/*
 * Turns the command line into MeasureOptions and provides the usage text and defaults around it.
 * ParseOptions walks the arguments once, lets an option consume the argument after it as its
 * value, and gathers everything else as positional arguments, which are judged after the loop. A
 * fault ends parsing with nullopt and a message in `error`. CommandLine goes the opposite way and
 * quotes arguments into one line for a shell.
 */
#include "tools/measure_levels/options.h"

#include <sched.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <thread>

namespace measure {
namespace {

// std::from_chars stops at the first character that does not fit, so the end must be compared too:
// "12x" reads 12 but is refused. Empty text, a leading space or plus sign and numbers too large
// for int are refused as well, while "-3" parses and then falls below the minimum.
std::optional<int> WholeNumber(const std::string& text, int minimum) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < minimum) return std::nullopt;
  return value;
}

// "A-B" or a single "N".
bool ParseLevelRange(const std::string& text, MeasureOptions& options) {
  const size_t dash = text.find('-');
  // Without a dash `dash` is npos, so substr returns the whole text and "5" becomes 5 to 5. "3-7"
  // splits into 3 and 7, and "-3" or "3-" leaves an empty half that WholeNumber refuses.
  const std::optional<int> first = WholeNumber(text.substr(0, dash), 1);
  const std::optional<int> last = dash == std::string::npos ? first : WholeNumber(text.substr(dash + 1), 1);
  if (!first || !last || *last < *first) return false;
  // Both ends are set together and only after all checks, so callers find either both or neither.
  options.firstLevel = first;
  options.lastLevel = last;
  return true;
}

}  // namespace

std::optional<MeasureOptions> ParseOptions(const std::vector<std::string>& args, int defaultJobs,
                                           const std::filesystem::path& defaultLevelsDir, std::string* error) {
  MeasureOptions options;
  options.jobs = defaultJobs;
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves `i` onto the value so that the loop does not read it as an option again. The next
    // argument is taken whatever it looks like, even with a leading dash.
    const auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        *error = arg + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    // `into` changes only on success, and `what` completes the message, as in: --jobs needs a
    // whole number of 1 or more, not "x".
    const auto whole = [&](int& into, int minimum, const char* what) {
      const std::string* text = value();
      if (!text) return false;
      const std::optional<int> number = WholeNumber(*text, minimum);
      if (!number) {
        *error = arg + " needs " + what + ", not \"" + *text + "\"";
        return false;
      }
      into = *number;
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      // Help returns at once, so the arguments after it are not looked at and the executable may
      // be missing.
      return options;
    } else if (arg == "--seeds") {
      if (!whole(options.seeds, 1, "a whole number of 1 or more")) return std::nullopt;
    } else if (arg == "--jobs") {
      if (!whole(options.jobs, 1, "a whole number of 1 or more")) return std::nullopt;
    } else if (arg == "--timeout") {
      // `whole` fills an int, but the timeout is stored as a double, hence the detour.
      int seconds = 0;
      if (!whole(seconds, 1, "a whole number of seconds, 1 or more")) return std::nullopt;
      options.timeoutSeconds = seconds;
    } else if (arg == "--levels") {
      const std::string* text = value();
      if (!text) return std::nullopt;
      if (!ParseLevelRange(*text, options)) {
        *error = "--levels needs A-B or N with 1 <= A <= B, not \"" + *text + "\"";
        return std::nullopt;
      }
    } else if (arg == "--report" || arg == "--plot") {
      const std::string* text = value();
      if (!text) return std::nullopt;
      (arg == "--report" ? options.report : options.plot) = *text;
    } else if (arg == "--require-wins") {
      options.requireWins = true;
    } else if (arg == "--more-seeds") {
      if (!whole(options.moreSeeds, 0, "a whole number of 0 or more")) return std::nullopt;
    } else if (arg.starts_with("-") && arg.size() > 1) {
      *error = "unknown option " + arg;
      return std::nullopt;
    } else {
      // A lone "-" and an empty argument also end up here, as neither passes the option test
      // above.
      positional.push_back(arg);
    }
  }
  if (positional.empty() || positional.size() > 2) {
    *error = positional.empty() ? "the zindra executable is missing" : "too many arguments";
    return std::nullopt;
  }
  options.zindra = positional[0];
  options.levelsDir = positional.size() == 2 ? std::filesystem::path(positional[1]) : defaultLevelsDir;
  return options;
}

// The defaults 40 and 120 in this text repeat the initial values in MeasureOptions and must change
// along with them.
std::string Usage() {
  return "usage: measure_levels ZINDRA [LEVELS_DIR] [options]\n"
         "Plays every level of LEVELS_DIR (default: the shipped levels) with the built-in player of\n"
         "the game executable ZINDRA, once per seed, and sums up how hard each level is.\n"
         "  --seeds N         seeds 1..N per level (default 40)\n"
         "  --jobs J          runs side by side (default: every usable core)\n"
         "  --levels A-B      only levels A to B (or one level N)\n"
         "  --report FILE.md  write the Markdown report\n"
         "  --plot FILE.svg   write the plot of win rate and time per level\n"
         "  --require-wins    exit with status 1 when a level has no win over its seeds\n"
         "  --more-seeds M    with --require-wins, a level without a win plays up to M more seeds\n"
         "                    (a round of N at a time) before it counts as never won\n"
         "  --timeout S       wall seconds a run may take before it is an error (default 120)\n"
         "Exit status: 0 when every run gave a result (and every level a win with --require-wins),\n"
         "1 otherwise, 2 for a command line that makes no sense.\n";
}

int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The affinity mask respects limits such as taskset, which a plain count of processors may
  // ignore. If the call fails, the hardware count is used, and since that may be 0 when unknown,
  // at least 1 is returned.
  if (::sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  return std::max(1u, std::thread::hardware_concurrency());
}

std::string CommandLine(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& arg : args) {
    if (!line.empty()) line += ' ';
    // An empty argument is not plain: it must be written as '' or the shell would drop it.
    const bool plain = !arg.empty() && std::all_of(arg.begin(), arg.end(), [](char c) {
      // The cast matters because std::isalnum is undefined for negative values, which a plain char
      // can hold for bytes above 127.
      return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("-_./=:,+@%").find(c) != std::string_view::npos;
    });
    if (plain) {
      line += arg;
      continue;
    }
    line += '\'';
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    for (char c : arg) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
    line += '\'';
  }
  return line;
}

}  // namespace measure
