/*
 * Turns the option's text into triggers, and matching trace events into screenshot requests.
 * Parsing is all or nothing: the caller's list is replaced once every item has passed. While the
 * object lives, its trace listener counts matches per trigger and either requests the shot at once
 * or queues it with a due time, which Tick compares with the same unscaled clock. Finish belongs
 * after the last Tick, because it reports what is still queued and drops it.
 */
#include "app/event_screenshots.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/engine.hpp"
#include "engine/core/float_text.hpp"
#include "engine/render/render_system.hpp"

namespace ls::app {

namespace {

bool NameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}
bool IsName(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!NameChar(c)) return false;
  return true;
}

// Empty parts are kept, so "a,,b" gives three and an empty text gives one. That lets ParseItem
// report a stray comma, and means parts[0] exists there.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = s.find(sep, start);
    parts.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

bool Fail(std::string* why, std::string reason) {
  *why = std::move(reason);
  return false;
}

// One item: [NAME=]KIND[:KEY=VALUE]...[+SECONDS]
bool ParseItem(const std::string& item, ScreenshotTrigger* t, std::string* why) {
  const std::string quoted = "'" + item + "'";
  if (item.empty()) return Fail(why, "an empty item (two commas, or a comma at an end)");
  std::string body = item;
  // The last '+' starts the delay, so a value containing '+' needs a delay after it: "win:x=a+b+0"
  // reads the value "a+b", while "win:x=a+b" is refused because "b" is not a number.
  if (const size_t plus = body.rfind('+'); plus != std::string::npos) {
    double d = 0.0;
    if (!ParseFiniteNumber(body.substr(plus + 1), &d) || d < 0.0 || d > 3600.0)
      return Fail(why, quoted + ": the delay after '+' is not a number of seconds from 0 to 3600");
    t->delay = d;
    body.resize(plus);
  }
  std::vector<std::string> parts = Split(body, ':');
  std::string head = parts[0];
  // Just the part before the first ':' is searched, so in "shot=win:level=3" the name is "shot"
  // and the second '=' stays with its field.
  if (const size_t eq = head.find('='); eq != std::string::npos) {
    t->name = head.substr(0, eq);
    head = head.substr(eq + 1);
    if (!IsName(t->name))
      return Fail(why, quoted + ": the name '" + t->name + "' is not letters, digits, _ and -");
  }
  if (!IsName(head)) return Fail(why, quoted + ": '" + head + "' is not a trace event kind");
  t->kind = head;
  std::string autoName = head;
  for (size_t i = 1; i < parts.size(); ++i) {
    const size_t eq = parts[i].find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == parts[i].size())
      return Fail(why, quoted + ": '" + parts[i] + "' is not KEY=VALUE");
    const std::string key = parts[i].substr(0, eq), value = parts[i].substr(eq + 1);
    if (!IsName(key)) return Fail(why, quoted + ": the field '" + key + "' is not a field name");
    t->fields.emplace_back(key, value);
    autoName += "_" + key + "_";
    // The value becomes part of a file name, so other characters turn into '-': "win:x=1.5" is
    // named "win_x_1-5". The field keeps the original value for matching.
    for (char c : value) autoName += NameChar(c) ? c : '-';
  }
  if (t->name.empty()) t->name = autoName;
  return true;
}

}  // namespace

bool ParseScreenshotTriggers(const std::string& text, std::vector<ScreenshotTrigger>* out, std::string* why) {
  if (text.empty()) return Fail(why, "no events given");
  std::vector<ScreenshotTrigger> triggers;
  for (const std::string& item : Split(text, ',')) {
    ScreenshotTrigger t;
    if (!ParseItem(item, &t, why)) return false;
    // Names become file names, so a repeat would write over another trigger's shot. "win+1,win+2"
    // is refused because both default to "win"; "win+1,late=win+2" passes.
    for (const auto& other : triggers)
      if (other.name == t.name) return Fail(why, "two items are both named '" + t.name + "'");
    triggers.push_back(std::move(t));
  }
  *out = std::move(triggers);
  return true;
}

// Extra fields in the event are ignored, and a trigger without fields matches on the kind alone.
bool TriggerMatches(const ScreenshotTrigger& trigger, const nlohmann::json& event) {
  if (!event.is_object()) return false;
  const auto ev = event.find("ev");
  if (ev == event.end() || !ev->is_string() || ev->get<std::string>() != trigger.kind) return false;
  for (const auto& [key, want] : trigger.fields) {
    const auto it = event.find(key);
    if (it == event.end()) return false;
    if (it->is_string()) {
      if (it->get<std::string>() != want) return false;
    } else if (it->is_number()) {
      double w = 0.0;
      // The text is compared first, then the value: 1.0 dumps as "1.0", which differs from "1" but
      // equals it as a number.
      if (it->dump() != want && !(ParseFiniteNumber(want, &w) && it->get<double>() == w)) return false;
    } else if (it->dump() != want) {
      return false;
    }
  }
  return true;
}

// matches_ is sized from the member triggers_, already filled because it is declared earlier; the
// parameter has been moved from by then.
EventScreenshots::EventScreenshots(Engine& engine, std::string dir, std::vector<ScreenshotTrigger> triggers)
    : engine_(engine), dir_(std::move(dir)), triggers_(std::move(triggers)), matches_(triggers_.size(), 0) {
  listener_ = engine_.trace().AddListener([this](const nlohmann::json& j) { OnEvent(j); });
}

// The listener holds `this`, so it must go before the object does, and the engine must outlive
// both.
EventScreenshots::~EventScreenshots() { engine_.trace().RemoveListener(listener_); }

void EventScreenshots::OnEvent(const nlohmann::json& event) {
  // A screenshot's own log line must not take another screenshot.
  if (inEvent_) return;
  inEvent_ = true;
  const double now = engine_.time().unscaledTimeAsDouble();
  for (size_t i = 0; i < triggers_.size(); ++i) {
    if (!TriggerMatches(triggers_[i], event)) continue;
    // The number is taken at the match, not when the shot is requested, so a delayed shot keeps
    // its place in the sequence.
    const int n = ++matches_[i];
    // Built by appends: GCC 12 warns falsely (-Wrestrict) on "_" + std::to_string(n).
    std::string file = triggers_[i].name;
    if (n > 1) file.append("_").append(std::to_string(n));
    file.append(".png");
    const std::string path = (std::filesystem::path(dir_) / file).string();
    if (triggers_[i].delay > 0.0)
      pending_.push_back({now + triggers_[i].delay, path});
    else
      Request(path);
  }
  inEvent_ = false;
}

void EventScreenshots::Request(const std::string& path) {
  RenderSystem* render = engine_.GetSystem<RenderSystem>();
  if (render == nullptr) {
    engine_.log().Warning("App: --screenshot-on: nothing is drawn, no screenshot " + path);
    return;
  }
  render->RequestScreenshot(path);
  requested_.push_back(path);
}

void EventScreenshots::Tick(Phase) {
  const double now = engine_.time().unscaledTimeAsDouble();
  for (auto it = pending_.begin(); it != pending_.end();) {
    // The small slack absorbs rounding in summed frame times, which could otherwise leave a shot
    // due on this frame waiting for the next.
    if (it->due <= now + 1e-9) {
      Request(it->path);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
}

void EventScreenshots::Finish() {
  for (size_t i = 0; i < triggers_.size(); ++i)
    if (matches_[i] == 0)
      engine_.log().Warning("App: --screenshot-on: no '" + triggers_[i].kind + "' event matched '" +
                            triggers_[i].name + "' in this run");
  for (const Pending& p : pending_)
    engine_.log().Warning("App: --screenshot-on: the run ended before " + p.path + " was due");
  // Emptying the queue keeps a second call from repeating these warnings and a later Tick from
  // requesting the shots just reported.
  pending_.clear();
}

}  // namespace ls::app
