/*
 * Defines the SDL functions the program calls as thin forwards, so that SDL is opened while the
 * program runs and need not be linked in or present for the program to start. LoadSdlLibrary opens
 * the library and keeps its handle; each forward finds its target through that handle at its first
 * call and keeps the pointer. LoadSdlLibrary must therefore have returned true before the first
 * SDL call.
 */
#include "platform/backend/sdl_library.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

namespace win {
namespace {

// The one slot for the library's handle, returned by reference so that LoadSdlLibrary can fill it
// and Resolve read it. Null means not loaded yet. Nothing here closes the library, because the
// forwards hold pointers into it.
void*& Handle() {
  static void* handle = nullptr;
  return handle;
}

// The function of that name in the loaded library, of the type F.
template <typename F>
F Resolve(const char* name) {
  // Searching the handle, and not the whole program, finds SDL's own function and not the forward
  // of the same name. dlsym's result is passed on as it is, null for a name the library lacks, so
  // a forwarded name must be one the library exports.
  return reinterpret_cast<F>(dlsym(Handle(), name));
}

}  // namespace

// Can be called again: once loaded it returns true at once and leaves error alone, while after a
// failure the handle is still null and the next call tries anew.
bool LoadSdlLibrary(std::string& error) {
  // RTLD_NOW binds the library's own symbols here, so an unresolved function is reported as a load
  // failure and not met in a later call. RTLD_LOCAL keeps SDL's names out of the scope that
  // libraries loaded afterwards are resolved against.
  if (Handle() == nullptr) Handle() = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (Handle() != nullptr) return true;
  // Read once and kept, since dlerror clears its message when it returns it. It may be null, which
  // must not be appended to a string.
  const char* reason = dlerror();
  error = std::string("cannot load SDL2: ") + (reason != nullptr ? reason : "unknown reason");
  return false;
}

}  // namespace win

// Each forwards to the loaded library's function of the same name, looked
// up at its first call.
#define KAVORA_SDL_FORWARD(result, name, parameters, arguments)                    \
  extern "C" result SDLCALL name parameters {                                      \
    static const auto function = win::Resolve<result(SDLCALL*) parameters>(#name); \
    return function arguments;                                                     \
  }

// An SDL function newly used in the program needs a line here, unless SDL is linked in as well.
// Parameters and arguments each stand in their own parentheses so that their commas do not split
// the macro's arguments, and the names in both must agree. SDL.h declares the same functions, so a
// signature that differs from SDL's is a compile error. Some names are the ones behind SDL's
// macros: SDL_BlitSurface calls SDL_UpperBlit, and SDL_BlitScaled calls SDL_UpperBlitScaled. The
// pointer is a local static, so when two threads make the first call together the lookup still
// runs once.
KAVORA_SDL_FORWARD(SDL_Cursor*, SDL_CreateSystemCursor, (SDL_SystemCursor id), (id))
KAVORA_SDL_FORWARD(void, SDL_Quit, (void), ())
KAVORA_SDL_FORWARD(void, SDL_free, (void* memory), (memory))
KAVORA_SDL_FORWARD(char*, SDL_strdup, (const char* text), (text))
KAVORA_SDL_FORWARD(const char*, SDL_GetError, (void), ())
KAVORA_SDL_FORWARD(void, SDL_SetWindowTitle, (SDL_Window * window, const char* title), (window, title))
KAVORA_SDL_FORWARD(SDL_bool, SDL_SetHintWithPriority, (const char* name, const char* value, SDL_HintPriority priority),
                   (name, value, priority))
KAVORA_SDL_FORWARD(int, SDL_PushEvent, (SDL_Event * event), (event))
KAVORA_SDL_FORWARD(const char*, SDL_GetWindowTitle, (SDL_Window * window), (window))
KAVORA_SDL_FORWARD(void, SDL_DestroyWindow, (SDL_Window * window), (window))
KAVORA_SDL_FORWARD(void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
KAVORA_SDL_FORWARD(Uint32, SDL_WasInit, (Uint32 flags), (flags))
KAVORA_SDL_FORWARD(void, SDL_WarpMouseInWindow, (SDL_Window * window, int x, int y), (window, x, y))
KAVORA_SDL_FORWARD(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout))
KAVORA_SDL_FORWARD(int, SDL_WaitEvent, (SDL_Event * event), (event))
KAVORA_SDL_FORWARD(int, SDL_UpdateTexture,
                   (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),
                   (texture, rect, pixels, pitch))
KAVORA_SDL_FORWARD(void, SDL_StopTextInput, (void), ())
KAVORA_SDL_FORWARD(void, SDL_StartTextInput, (void), ())
KAVORA_SDL_FORWARD(void, SDL_ShowWindow, (SDL_Window * window), (window))
KAVORA_SDL_FORWARD(void, SDL_SetWindowIcon, (SDL_Window * window, SDL_Surface* icon), (window, icon))
KAVORA_SDL_FORWARD(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
KAVORA_SDL_FORWARD(void, SDL_SetCursor, (SDL_Cursor * cursor), (cursor))
KAVORA_SDL_FORWARD(void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
KAVORA_SDL_FORWARD(int, SDL_RenderCopy,
                   (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* target),
                   (renderer, texture, source, target))
KAVORA_SDL_FORWARD(SDL_Surface*, SDL_GetWindowSurface, (SDL_Window * window), (window))
KAVORA_SDL_FORWARD(int, SDL_UpdateWindowSurfaceRects, (SDL_Window * window, const SDL_Rect* rects, int count),
                   (window, rects, count))
KAVORA_SDL_FORWARD(int, SDL_FillRect, (SDL_Surface * surface, const SDL_Rect* rect, Uint32 colour),
                   (surface, rect, colour))
KAVORA_SDL_FORWARD(int, SDL_UpperBlit,
                   (SDL_Surface * source, const SDL_Rect* sourceRect, SDL_Surface* target, SDL_Rect* targetRect),
                   (source, sourceRect, target, targetRect))
KAVORA_SDL_FORWARD(int, SDL_UpperBlitScaled,
                   (SDL_Surface * source, const SDL_Rect* sourceRect, SDL_Surface* target, SDL_Rect* targetRect),
                   (source, sourceRect, target, targetRect))
KAVORA_SDL_FORWARD(SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom,
                   (void* pixels, int width, int height, int depth, int pitch, Uint32 format),
                   (pixels, width, height, depth, pitch, format))
KAVORA_SDL_FORWARD(void, SDL_TLSCleanup, (void), ())
KAVORA_SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event))
KAVORA_SDL_FORWARD(int, SDL_Init, (Uint32 flags), (flags))
KAVORA_SDL_FORWARD(SDL_bool, SDL_HasEvents, (Uint32 minType, Uint32 maxType), (minType, maxType))
KAVORA_SDL_FORWARD(SDL_Window*, SDL_GetWindowFromID, (Uint32 id), (id))
KAVORA_SDL_FORWARD(Uint32, SDL_GetMouseState, (int* x, int* y), (x, y))
KAVORA_SDL_FORWARD(int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect))
KAVORA_SDL_FORWARD(int, SDL_GetDisplayDPI, (int displayIndex, float* ddpi, float* hdpi, float* vdpi),
                   (displayIndex, ddpi, hdpi, vdpi))
KAVORA_SDL_FORWARD(const char*, SDL_GetCurrentVideoDriver, (void), ())
KAVORA_SDL_FORWARD(void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
KAVORA_SDL_FORWARD(void, SDL_FreeCursor, (SDL_Cursor * cursor), (cursor))
KAVORA_SDL_FORWARD(Uint8, SDL_EventState, (Uint32 type, int state), (type, state))
KAVORA_SDL_FORWARD(void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
KAVORA_SDL_FORWARD(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
                   (title, x, y, w, h, flags))
KAVORA_SDL_FORWARD(SDL_Texture*, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
                   (renderer, format, access, w, h))
KAVORA_SDL_FORWARD(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags),
                   (window, index, flags))
KAVORA_SDL_FORWARD(SDL_Surface*, SDL_CreateRGBSurfaceFrom,
                   (void* pixels, int width, int height, int depth, int pitch, Uint32 Rmask, Uint32 Gmask,
                    Uint32 Bmask, Uint32 Amask),
                   (pixels, width, height, depth, pitch, Rmask, Gmask, Bmask, Amask))
