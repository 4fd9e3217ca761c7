// The browser's main(): the page address's options (url_options.hpp) are the command line, the
// data folder is browser storage mounted at /data by the page (src/app/web/page.js), the content
// is the page's data file at /assets, and the frames run on the browser's animation frames. main()
// returns after the first frame is scheduled; the runtime stays, and the end of a run (the
// built-in player's quit, --frames) finishes it as the desktop does and tells the page its exit
// code.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/app.hpp"
#include "app/command_line.hpp"
#include "app/frame_loop.hpp"
#include "app/url_options.hpp"
#include "engine/core/engine.hpp"
#include "engine/prefs/prefs.hpp"

namespace {

// clang-format off
EM_JS(char*, ls_web_location, (int part), {
  const s = part === 0 ? location.search : location.href;
  const n = lengthBytesUTF8(s) + 1;
  const p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});
EM_JS(int, ls_web_storage_busy, (), {
  return typeof Module['lsStorageBusy'] === 'function' && Module['lsStorageBusy']() ? 1 : 0;
});
EM_JS(void, ls_web_exit, (int code, const char* message), {
  if (typeof Module['lsExit'] === 'function') Module['lsExit'](code, UTF8ToString(message));
});
// clang-format on

std::string Location(int part) {
  char* p = ls_web_location(part);
  std::string s = p != nullptr ? p : "";
  std::free(p);
  return s;
}

// How long the end of a run waits for browser storage to take the quit's save: ten seconds of
// animation frames. A write-back that never answers must not keep the run from ending.
constexpr int kStorageWaitFrames = 600;

struct WebRun {
  std::unique_ptr<ls::app::RunningGame> game;
  std::unique_ptr<ls::app::FrameLoop> loop;
  int exitCode = -1;  // set once the run has finished
  int waited = 0;
};

void OneFrame(void* arg) {
  auto* run = static_cast<WebRun*>(arg);
  if (run->exitCode < 0) {
    if (run->loop->Step()) return;
    run->exitCode = ls::app::FinishRun(*run->game, run->loop->result());
  }
  // The quit's save reports itself once browser storage holds it; the run ends after that, and
  // a save that did not get there makes it a failed run, as a save that missed the disk does.
  if (ls_web_storage_busy() != 0 && ++run->waited < kStorageWaitFrames) return;
  emscripten_cancel_main_loop();
  int code = run->exitCode;
  if (const auto* prefs = run->game->engine->GetSystem<ls::Prefs>();
      prefs != nullptr && !prefs->lastSaveOk() && code == 0)
    code = 1;
  delete run;
  ls_web_exit(code, "");
}

int Stop(int code, const std::string& message) {
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
  ls_web_exit(code, message.c_str());
  return code;
}

}  // namespace

int main() {
  using namespace ls::app;
  const std::string pageUrl = Location(1);
  UrlArguments url = UrlQueryToArguments(Location(0), pageUrl);
  if (!url.error.empty()) return Stop(2, url.error);
  AddSiteRemoteConfig(&url.args, pageUrl);
  std::vector<std::string> args = {"--data-dir", "/data", "--assets", "/assets"};
  args.insert(args.end(), url.args.begin(), url.args.end());
  Environment env;
  env.cwd = "/";
  ParseResult parsed = ParseCommandLine(args, env);
  if (!parsed.out.empty()) std::fputs(parsed.out.c_str(), stdout);
  if (!parsed.config) return Stop(parsed.exitCode, parsed.error);

  int code = 0;
  auto run = std::make_unique<WebRun>();
  run->game = StartRun(std::move(*parsed.config), &code);
  if (!run->game)
    return Stop(code, code != 0 ? "liftshine: the game could not start (see the log above)" : "");
  run->loop = std::make_unique<FrameLoop>(*run->game->engine, EffectiveFrameLimit(run->game->config));
  // 0 frames a second: the browser's animation frames pace the loop.
  emscripten_set_main_loop_arg(&OneFrame, run.release(), 0, 0);
  return 0;
}
