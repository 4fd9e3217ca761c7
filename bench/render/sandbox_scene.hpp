// The sandbox scene for the render benchmark: loads assets/scenes/sandbox.json the way the game
// does (its content hooks and component types) into an engine that already has a RenderSystem,
// adding the UI and skeletal systems it draws with, and counts what it draws.
#pragma once

#include <string>

namespace ls {
class Engine;

struct SandboxCounts {
  int bones = 0;      // bones of every skeleton in the scene
  int particles = 0;  // live particles right now
  int widgets = 0;    // UI graphics (images and labels) on active objects
};

// False (with the reason logged) when the scene does not load.
bool LoadSandbox(Engine& engine, const std::string& assetsDir);
SandboxCounts CountSandbox(Engine& engine);

}  // namespace ls
