// The least an SDL2 program does to draw one frame with no window: a 1080x1920 RGBA surface, a
// software renderer on it, clear, present, quit. bench_start runs it next to the game
// (`liftshine --headless --frames 1`) so the game's headless start is read as a ratio to this floor.
#include <SDL2/SDL.h>

#include <cstdio>

int main(int /*argc*/, char** /*argv*/) {
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "minimal_offscreen: SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = target != nullptr ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (renderer == nullptr) {
    std::fprintf(stderr, "minimal_offscreen: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 40, 60, 90, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  SDL_Quit();
  return 0;
}
