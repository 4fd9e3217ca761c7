// ScreenshotTrigger: one item of `--screenshot-on` (see EventScreenshots), as the command line
// checks it. The text form, items separated by commas:   [NAME=]KIND[:KEY=VALUE]...[+SECONDS]
//   win=panel:name=WinPanel:action=show+1.2   the win panel, 1.2 s after it starts to show
//   ad:op=show:format=rewarded                 named "ad_op_show_format_rewarded"
// Names, kinds and keys are letters, digits, '_' and '-'; a value is any text without ',' ':' or
// '+'; the delay is 0 to 3600 seconds. Two items may not share a name.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ls::app {

struct ScreenshotTrigger {
  std::string name;  // the PNG's name without ".png"
  std::string kind;  // the trace event's "ev"
  std::vector<std::pair<std::string, std::string>> fields;
  double delay = 0.0;  // seconds of unscaled time after the event
  bool operator==(const ScreenshotTrigger&) const = default;
};

// False with the reason (without the option name) in *why; `out` is then unchanged.
bool ParseScreenshotTriggers(const std::string& text, std::vector<ScreenshotTrigger>* out, std::string* why);

}  // namespace ls::app
