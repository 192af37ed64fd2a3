// The reference for process start-up: a trivial SDL program that opens a 720 x 540 window, shows
// one frame and ends.
#include <SDL.h>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("reference", 0, 0, 720, 540, SDL_WINDOW_HIDDEN);
    if (w) {
        if (SDL_Surface* s = SDL_GetWindowSurface(w)) {
            SDL_FillRect(s, nullptr, 0);
            SDL_UpdateWindowSurface(w);
        }
        SDL_DestroyWindow(w);
    }
    SDL_Quit();
    return 0;
}
