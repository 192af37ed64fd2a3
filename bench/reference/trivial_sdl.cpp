// The reference for process start-up: a trivial SDL program that opens a 720 x 540 window, shows
// one frame and ends. With "idle SECONDS" it instead shows a frame 20 times a second for that long,
// sleeping in between: the reference for the CPU a waiting game costs.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("reference", 0, 0, 720, 540, SDL_WINDOW_HIDDEN);
    const bool idle = argc == 3 && std::strcmp(argv[1], "idle") == 0;
    const Uint32 until = idle ? SDL_GetTicks() + static_cast<Uint32>(std::atoi(argv[2]) * 1000) : 0;
    if (w) {
        Uint32 next = SDL_GetTicks();
        do {
            if (SDL_Surface* s = SDL_GetWindowSurface(w)) {
                SDL_FillRect(s, nullptr, 0);
                SDL_UpdateWindowSurface(w);
            }
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            next += 50;
            const Uint32 now = SDL_GetTicks();
            if (idle && next > now) SDL_Delay(next - now);
        } while (idle && SDL_GetTicks() < until);
        SDL_DestroyWindow(w);
    }
    SDL_Quit();
    return 0;
}
