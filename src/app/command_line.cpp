/*
 * Turns an argument list and a snapshot of the environment into a checked AppConfig, or into text
 * to print and an exit code. CLI11 only splits the line into raw strings; the helpers here then
 * check shape and range option by option, and the first wrong value ends parsing with exit code 2.
 * The order of the checks matters: the screen size is settled before taps are tested against it,
 * and the screenshot folder before the options that need one. Variables and the working directory
 * arrive through Environment, so a caller can supply its own.
 */
#include "app/command_line.hpp"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "app/content_dir.hpp"
#include "engine/core/float_text.hpp"
#include "services/mediation/ad_types.hpp"

namespace ls::app {

namespace {

// Works on the text alone: "." and ".." are folded without touching the disk, so the path need not
// exist and symlinks are not followed. From cwd "/x/y", "../a" becomes "/x/a". With an empty cwd a
// relative path stays relative.
std::string Absolute(const std::string& path, const Environment& env) {
  std::filesystem::path p(path);
  if (p.is_absolute() || env.cwd.empty()) return p.lexically_normal().string();
  return (std::filesystem::path(env.cwd) / p).lexically_normal().string();
}

// The whole text must be one decimal integer in [lo, hi]. from_chars takes neither leading spaces
// nor "+", reports overflow in ec, and stops early on a tail such as "12x", which ptr != end
// catches. *out is written only on success.
bool ParseInt64(const std::string& text, int64_t lo, int64_t hi, int64_t* out) {
  int64_t v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end || text.empty() || v < lo || v > hi) return false;
  *out = v;
  return true;
}

// isfinite turns away "inf", "nan" and overflowing values such as 1e999, all of which strtod
// accepts. Zero is refused too, because a period of 0 means no periodic screenshots in AppConfig.
bool ParseSeconds(const std::string& text, double* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v) || v <= 0.0) return false;
  *out = v;
  return true;
}

// The raw text of every option, checked after CLI11 has split the command line.
struct RawOptions {
  // Numbers stay text here too, so a bad one is reported through fail with its allowed range.
  std::string screen, dataDir, assets, seed, frames, trace, report, autoplay, choices, ads, remote, now,
      shotDir, shotEvery, shotOn, scene, draw;
  std::vector<std::string> taps;
};

// Keeps a CLI11 message on one line of the error output; breaks become spaces and trailing spaces
// go.
std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

// An explicit --frames wins even when it is 0, since the optional is tested for presence, not for
// its value.
std::optional<int64_t> EffectiveFrameLimit(const AppConfig& config) {
  if (config.frames) return config.frames;
  if (config.headless && config.autoplay == 0 && !config.devSaveLoop) return AppConfig::kDemoFrames;
  return std::nullopt;
}

// An unset variable leaves its field empty, which the functions below treat the same as one set to
// nothing.
Environment Environment::FromProcess() {
  Environment env;
  if (const char* v = std::getenv("XDG_DATA_HOME")) env.xdgDataHome = v;
  if (const char* v = std::getenv("XDG_CACHE_HOME")) env.xdgCacheHome = v;
  if (const char* v = std::getenv("HOME")) env.home = v;
  if (const char* v = std::getenv("LIFTSHINE_ASSETS")) env.assets = v;
  std::error_code ec;
  // The error_code overload does not throw; if the working directory cannot be read, cwd stays
  // empty and Absolute leaves relative paths as they are.
  env.cwd = std::filesystem::current_path(ec).string();
  env.exeDir = ProgramDir();
  return env;
}

std::string DefaultDataDir(const Environment& env) {
  // The XDG rules ignore a relative $XDG_DATA_HOME.
  if (!env.xdgDataHome.empty() && env.xdgDataHome.front() == '/') return env.xdgDataHome + "/liftshine";
  // A relative $XDG_DATA_HOME ends up here too, as if it were unset.
  if (!env.home.empty()) return env.home + "/.local/share/liftshine";
  return "";
}

// Same rules as DefaultDataDir, but an empty result is no error for the parser: it just means
// nothing is cached on disk.
std::string DefaultCacheDir(const Environment& env) {
  if (!env.xdgCacheHome.empty() && env.xdgCacheHome.front() == '/') return env.xdgCacheHome + "/liftshine";
  if (!env.home.empty()) return env.home + "/.cache/liftshine";
  return "";
}

// Splits at the first 'x', so "1080x1920x2" fails because "1920x2" is not a whole number. *w and
// *h are set only when both sides pass, which keeps the defaults intact on failure.
bool ParseScreen(const std::string& text, int* w, int* h, std::string* why) {
  const size_t x = text.find('x');
  int64_t a = 0, b = 0;
  if (x == std::string::npos || !ParseInt64(text.substr(0, x), 16, 16384, &a) ||
      !ParseInt64(text.substr(x + 1), 16, 16384, &b)) {
    *why = "'" + text + "' is not WIDTHxHEIGHT with each side 16 to 16384 pixels (e.g. 1080x1920)";
    return false;
  }
  *w = static_cast<int>(a);
  *h = static_cast<int>(b);
  return true;
}

bool ParseTap(const std::string& text, int width, int height, ScriptedTap* out, std::string* why) {
  const size_t colon = text.find(':');
  // The search starts at the colon, so a comma in the seconds part cannot be taken for the
  // separator. In "1.5:540,960" the colon is at 3 and the comma at 7, so X is the 7 - 3 - 1 = 3
  // characters "540".
  const size_t comma = text.find(',', colon == std::string::npos ? 0 : colon);
  // Both bounds are inclusive here; the extra x >= width and y >= height tests below exclude the
  // far edge, so on a 1080 pixel wide screen 1079 passes and 1080 does not.
  auto number = [](const std::string& t, double lo, double hi, double* v) {
    return ParseFiniteNumber(t, v) && *v >= lo && *v <= hi;
  };
  double at = 0, x = 0, y = 0;
  if (colon == std::string::npos || comma == std::string::npos ||
      !number(text.substr(0, colon), 0.0, 1e6, &at) ||
      !number(text.substr(colon + 1, comma - colon - 1), 0.0, width, &x) || x >= width ||
      !number(text.substr(comma + 1), 0.0, height, &y) || y >= height) {
    *why = "'" + text + "' is not SECONDS:X,Y with SECONDS from 0 to 1000000 and X,Y on the " +
           std::to_string(width) + "x" + std::to_string(height) + " screen (pixels from the top-left)";
    return false;
  }
  *out = {at, static_cast<float>(x), static_cast<float>(y)};
  return true;
}

// Checks the shape first, then the calendar, so that each reason can name the part that is wrong.
// *out is written only for a date that exists.
bool ParseLocalDateTime(const std::string& text, LocalDateTime* out, std::string* why) {
  auto bad = [&](const std::string& reason) {
    *why = "'" + text + "' " + reason;
    return false;
  };
  // Exactly "YYYY-MM-DD HH:MM".
  static constexpr char kShape[] = "0000-00-00 00:00";
  // sizeof counts the terminating null, hence the - 1: the text must have exactly 16 characters.
  if (text.size() != sizeof kShape - 1) return bad("is not \"YYYY-MM-DD HH:MM\"");
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // A '0' in kShape stands for any digit; every other character must match itself.
    if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return bad("is not \"YYYY-MM-DD HH:MM\"");
  }
  // stoi cannot throw here: the loop above has proved these positions to be digits, and four at
  // most. It reads base 10, so "08" is 8.
  auto num = [&](size_t pos, size_t len) { return std::stoi(text.substr(pos, len)); };
  LocalDateTime t{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2)};
  if (t.year < 1970 || t.year > 9999) return bad("has a year outside 1970-9999");
  if (t.month < 1 || t.month > 12) return bad("has no month " + std::to_string(t.month));
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2024 and 2000 are leap years; 2100 is not, being divisible by 100 but not by 400.
  const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
  const int days = kDays[t.month - 1] + (t.month == 2 && leap ? 1 : 0);
  if (t.day < 1 || t.day > days) return bad("has no day " + std::to_string(t.day) + " in that month");
  // No lower bounds are needed, because the shape leaves no room for a minus sign. "24:00" is
  // refused.
  if (t.hour > 23 || t.minute > 59) return bad("is not a time of day");
  *out = t;
  return true;
}

// result.config is filled only when every check has passed; help and version leave it empty and
// put their text in result.out. CLI11 keeps references to cfg and raw, so both are declared before
// cli and must live until parsing is done.
ParseResult ParseCommandLine(int argc, const char* const* argv, const Environment& env) {
  ParseResult result;
  AppConfig cfg;
  RawOptions raw;
  bool shotEveryGiven = false;

  CLI::App cli{"Lift & Shine: service vehicles on a lift, level by level.", "liftshine"};
  // The literals are joined at compile time, so LIFTSHINE_VERSION must be defined as a quoted
  // string.
  cli.set_version_flag("--version", "liftshine " LIFTSHINE_VERSION);
  cli.add_flag("--headless", cfg.headless, "No window or audio device; a virtual clock of 1/60 s per frame");
  cli.add_option("--screen", raw.screen, "Logical screen WIDTHxHEIGHT in pixels (default 1080x1920)")
      ->type_name("WxH");
  cli.add_option("--data-dir", raw.dataDir, "Player data folder (default $XDG_DATA_HOME/liftshine)")
      ->type_name("DIR");
  cli.add_option(
         "--assets", raw.assets,
         "Content folder (default $LIFTSHINE_ASSETS, else ../share/liftshine beside the program, else the "
         "source tree)")
      ->type_name("DIR");
  cli.add_option("--seed", raw.seed, "Seed of the random generator (default: drawn and logged)")
      ->type_name("N");
  cli.add_option("--frames", raw.frames, "Stop after N frames")->type_name("N");
  cli.add_option("--trace", raw.trace, "Write observable events as JSON Lines to FILE")->type_name("FILE");
  cli.add_option("--report", raw.report, "Write a JSON summary of the run to FILE")->type_name("FILE");
  cli.add_option("--autoplay", raw.autoplay, "The built-in player plays N levels, then the game exits")
      ->type_name("N");
  cli.add_option("--choices", raw.choices, "What the built-in player picks: free, paid or mixed")
      ->type_name("free|paid|mixed");
  cli.add_option("--ads", raw.ads,
                 "Simulated ad network: key=value pairs separated by commas, or none (docs/ads.md)")
      ->type_name("SETTINGS");
  cli.add_option("--remote-config", raw.remote, "Remote config URL (file://, http:// or https://)")
      ->type_name("URL");
  cli.add_option("--now", raw.now, "Local wall clock to pretend, \"YYYY-MM-DD HH:MM\"")
      ->type_name("\"YYYY-MM-DD HH:MM\"");
  cli.add_option("--screenshot-dir", raw.shotDir, "Write PNG screenshots into DIR")->type_name("DIR");
  cli.add_option("--screenshot-every", raw.shotEvery, "Seconds of game time between screenshots (default 1)")
      ->type_name("SECONDS");
  cli.add_option("--screenshot-on", raw.shotOn,
                 "Write DIR/NAME.png when a trace event happens: [NAME=]KIND[:KEY=VALUE]...[+SECONDS], "
                 "comma-separated (docs/app.md)")
      ->type_name("EVENTS");
  cli.add_option("--draw", raw.draw,
                 "Headless: draw only the frames a screenshot needs (on-demand, the default) or every frame "
                 "(always, for render checks)")
      ->type_name("on-demand|always");
  cli.add_option("--scene", raw.scene, "First scene to load")->type_name("NAME");
  // take_all keeps every --tap in the order given. The options that hold a single string keep
  // CLI11's default, where giving one twice is a parse error.
  cli.add_option(
         "--tap", raw.taps,
         "Tap the screen at SECONDS of game time at X,Y (logical pixels from the top-left); repeatable")
      ->type_name("SECONDS:X,Y")
      ->take_all();
  cli.add_flag("--notifications", cfg.notifications,
               "Plan the week's notifications as the game does at start-up (--now counts) and print them in "
               "local time");
  // Development only (hidden): saves the store every frame, for the crash tests.
  cli.add_flag("--dev-save-loop", cfg.devSaveLoop, "")->group("");
  cli.footer(
      "With --headless and neither --frames nor --autoplay the game runs a 600-frame demo (10 s of game "
      "time) and exits.");

  // Clears the config so that an error never travels with a usable one. It changes the shared
  // result and returns a copy, so callers write "return fail(...)".
  auto fail = [&](const std::string& option, const std::string& why) {
    result.config.reset();
    result.exitCode = 2;
    result.error = "liftshine: " + option + ": " + why;
    return result;
  };

  // CLI11 reports --help and --version as exceptions derived from ParseError, so they have to be
  // caught before it; otherwise they would end as errors with exit code 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    result.out = cli.help();
    return result;
  } catch (const CLI::CallForVersion& v) {
    result.out = std::string(v.what()) + "\n";
    return result;
  } catch (const CLI::ParseError& e) {
    result.exitCode = 2;
    result.error = "liftshine: " + OneLine(e.what()) + " (see --help)";
    return result;
  }

  std::string why;
  // Counts occurrences instead of looking at the text, so an option given with an empty value is
  // told apart from one left out. The name must be registered above, as CLI11 throws for an
  // unknown one.
  auto given = [&](const char* name) { return cli.count(name) > 0; };
  if (given("--screen") && !ParseScreen(raw.screen, &cfg.screenWidth, &cfg.screenHeight, &why))
    return fail("--screen", why);

  if (given("--data-dir")) {
    if (raw.dataDir.empty()) return fail("--data-dir", "the folder name is empty");
    cfg.dataDir = Absolute(raw.dataDir, env);
  } else {
    cfg.dataDir = DefaultDataDir(env);
    if (cfg.dataDir.empty())
      return fail("--data-dir", "neither $XDG_DATA_HOME nor $HOME is set; give a folder");
  }

  cfg.cacheDir = DefaultCacheDir(env);

  // A folder the player names wins; otherwise the installed content, then the source tree.
  if (given("--assets")) {
    if (raw.assets.empty()) return fail("--assets", "the folder name is empty");
    cfg.assetsDir = Absolute(raw.assets, env);
  } else if (!env.assets.empty()) {
    // A relative $LIFTSHINE_ASSETS is resolved against cwd, like a folder on the command line.
    // assetsFrom must change with it, since its default would blame --assets.
    cfg.assetsDir = Absolute(env.assets, env);
    cfg.assetsFrom = "$LIFTSHINE_ASSETS";
  } else {
    const ContentSearch found = FindContentDir(env.exeDir, LIFTSHINE_SOURCE_ASSETS);
    if (found.dir.empty()) {
      std::string places;
      // Builds a quoted list for the message: two places become '/a', '/b'.
      for (const std::string& dir : found.looked) places += (places.empty() ? "'" : ", '") + dir + "'";
      return fail("--assets",
                  "no game content found (looked in " + places +
                      " and $LIFTSHINE_ASSETS is unset); give the content folder with --assets DIR");
    }
    cfg.assetsDir = found.dir;
    cfg.assetsFrom = "";
  }

  if (given("--seed")) {
    // ParseInt64 would lose the upper half of the range, so the seed is read straight into
    // uint64_t. For an unsigned type from_chars rejects "-1" instead of wrapping it.
    uint64_t seed = 0;
    const char* end = raw.seed.data() + raw.seed.size();
    auto [ptr, ec] = std::from_chars(raw.seed.data(), end, seed);
    if (raw.seed.empty() || ec != std::errc() || ptr != end)
      return fail("--seed", "'" + raw.seed + "' is not a whole number from 0 to 18446744073709551615");
    cfg.seed = seed;
    // The default seed is also 1, so the value alone cannot show whether the player chose it.
    cfg.seedGiven = true;
  }

  if (given("--frames")) {
    int64_t n = 0;
    // 0 is allowed and is a real limit, not the same as leaving the option out.
    if (!ParseInt64(raw.frames, 0, 1000000000000, &n))
      return fail("--frames", "'" + raw.frames + "' is not a whole number from 0 to 1000000000000");
    cfg.frames = n;
  }

  // These paths share one treatment. The loop has to run before the screenshot options below,
  // which test cfg.screenshotDir.
  for (auto [name, text, dst] : {std::tuple{"--trace", &raw.trace, &cfg.traceFile},
                                 std::tuple{"--report", &raw.report, &cfg.reportFile},
                                 std::tuple{"--screenshot-dir", &raw.shotDir, &cfg.screenshotDir}}) {
    if (!given(name)) continue;
    if (text->empty()) return fail(name, "the file name is empty");
    *dst = Absolute(*text, env);
  }

  if (given("--autoplay")) {
    int64_t n = 0;
    // Starts at 1 because 0 in cfg.autoplay means no autoplay; the upper bound also keeps the cast
    // to int lossless.
    if (!ParseInt64(raw.autoplay, 1, 100000, &n))
      return fail("--autoplay", "'" + raw.autoplay + "' is not a number of levels from 1 to 100000");
    cfg.autoplay = static_cast<int>(n);
  }

  if (given("--choices")) {
    if (raw.choices == "free")
      cfg.choices = Choices::Free;
    else if (raw.choices == "paid")
      cfg.choices = Choices::Paid;
    else if (raw.choices == "mixed")
      cfg.choices = Choices::Mixed;
    else
      return fail("--choices", "'" + raw.choices + "' is not one of free, paid, mixed");
  }

  if (given("--ads")) {
    // The mediation stand-in's own parser, so what passes here is what it will run with.
    if (!services::AdsSettings::Parse(raw.ads, &why)) {
      // fail already names the option, so the parser's own prefix is dropped. rfind with position
      // 0 matches only at the start, so the text is left whole when the prefix is absent.
      const std::string prefix = "Ads: bad --ads setting: ";
      return fail("--ads", why.rfind(prefix, 0) == 0 ? why.substr(prefix.size()) : why);
    }
    cfg.ads = raw.ads;
  }

  if (given("--remote-config")) {
    const std::string& u = raw.remote;
    bool ok = false;
    for (const char* scheme : {"file://", "http://", "https://"}) {
      const std::string s(scheme);
      if (u.rfind(s, 0) == 0 && u.size() > s.size()) ok = true;
    }
    if (!ok) return fail("--remote-config", "'" + u + "' is not a file://, http:// or https:// URL");
    cfg.remoteConfigUrl = u;
  }

  if (given("--now")) {
    LocalDateTime t;
    if (!ParseLocalDateTime(raw.now, &t, &why)) return fail("--now", why);
    cfg.now = t;
  }

  if (given("--screenshot-every")) {
    // Remembered because --screenshot-on turns the periodic shots off only when no period was
    // asked for.
    shotEveryGiven = true;
    if (!ParseSeconds(raw.shotEvery, &cfg.screenshotEvery))
      return fail("--screenshot-every", "'" + raw.shotEvery + "' is not a number of seconds above 0");
  }
  // The folder was settled above, so it makes no difference which of the two options comes first
  // on the command line.
  if (shotEveryGiven && cfg.screenshotDir.empty())
    return fail("--screenshot-every", "needs --screenshot-dir to say where the screenshots go");
  if (given("--screenshot-on")) {
    if (!ParseScreenshotTriggers(raw.shotOn, &cfg.screenshotOn, &why)) return fail("--screenshot-on", why);
    if (cfg.screenshotDir.empty())
      return fail("--screenshot-on", "needs --screenshot-dir to say where the screenshots go");
    // Shots at chosen moments replace the periodic ones unless both are asked for.
    if (!shotEveryGiven) cfg.screenshotEvery = 0.0;
  }

  if (given("--draw")) {
    if (raw.draw == "on-demand")
      cfg.draw = DrawMode::OnDemand;
    else if (raw.draw == "always")
      cfg.draw = DrawMode::Always;
    else
      return fail("--draw", "'" + raw.draw + "' is not one of on-demand, always");
  }

  if (given("--scene")) {
    // An empty cfg.scene stands for the game's own first scene, so an empty name is refused.
    // Whether a named scene exists is not checked here.
    if (raw.scene.empty()) return fail("--scene", "the scene name is empty");
    cfg.scene = raw.scene;
  }

  // Taps are tested against the final screen size, wherever --screen stands on the line:
  // "1:1500,100" passes with --screen 1920x1080 but fails on the default width of 1080.
  for (const std::string& text : raw.taps) {
    ScriptedTap tap;
    if (!ParseTap(text, cfg.screenWidth, cfg.screenHeight, &tap, &why)) return fail("--tap", why);
    cfg.taps.push_back(tap);
  }

  result.config = std::move(cfg);
  return result;
}

// Puts a program name in front because CLI11 does not treat argv[0] as an option. The pointers
// refer to the strings in args, which outlive the call.
ParseResult ParseCommandLine(const std::vector<std::string>& args, const Environment& env) {
  std::vector<const char*> argv;
  argv.reserve(args.size() + 1);
  argv.push_back("liftshine");
  for (const std::string& a : args) argv.push_back(a.c_str());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), env);
}

}  // namespace ls::app
