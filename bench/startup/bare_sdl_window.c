/* The yardstick for the runtime's start-up: a program that only links SDL.
 * With no argument it starts SDL's video subsystem off-screen and exits, as
 * `monogatari --version` would cost at its least; with "window" it opens a
 * 640x480 window, paints it once and waits to be killed, which marks the
 * first picture a bare SDL program can show. */
#include <SDL.h>
#include <string.h>

int main(int argc, char** argv) {
  const int want_window = argc > 1 && strcmp(argv[1], "window") == 0;
  /* The window must be on the X display: without it SDL would fall back
   * to a driver that shows nothing. */
  SDL_SetHint(SDL_HINT_VIDEODRIVER, want_window ? "x11" : "offscreen");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  if (want_window) {
    SDL_Window* window = SDL_CreateWindow("bare SDL window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : NULL;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    for (;;) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
          SDL_Quit();
          return 0;
        }
      }
      SDL_Delay(10);
    }
  }
  SDL_Quit();
  return 0;
}
