// The desktop library (windows, input, sound devices) is opened when the game first calls
// it, not when the process starts: it pulls in four dozen libraries of its own, several
// milliseconds of every start, which headless runs, the tests and the tools never use. Each
// entry point the game and its debug panel call is defined here and forwards to the library.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// The name carries the ABI version, so the dynamic loader finds the runtime library without the
// unversioned link that development packages add.
constexpr const char* LIBRARY = "libSDL2-2.0.so.0";

// The outcome of the single load attempt: either handle is set and fault is empty, or handle is
// null and fault says why.
struct Library {
  // Not closed anywhere in this code, because the wrappers below keep function pointers into the
  // library in their statics, and closing it would leave those dangling.
  void* handle = nullptr;
  std::string fault;  // why it could not be opened
};

// Opens the library on the first call and returns the same result afterwards. The initialisation
// of a function-local static runs once even when threads race for it. A failure is remembered too:
// installing the library while the process runs changes nothing until the next start.
const Library& Opened() {
  static const Library library = [] {
    Library l;
    // RTLD_NOW resolves the library's undefined functions here, so a broken installation fails at
    // this line and not in the middle of a later call. RTLD_LOCAL keeps its symbols out of the
    // global scope, which is why each function has to be looked up through the handle.
    l.handle = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!l.handle) {
      // dlerror clears its message when read, so it is called once and kept. It may return null,
      // and adding a null pointer to a std::string is undefined. The text is copied into fault
      // because a later dl call may overwrite the buffer.
      const char* why = dlerror();
      l.fault = std::string("cannot load ") + LIBRARY + ": " + (why ? why : "unknown reason");
    }
    return l;
  }();
  return library;
}

// Finds one function by name. F is the function type that SDL.h declares, so the pointer gets the
// right signature without writing it twice. The search goes through the library's handle, so it
// finds the library's function and not the wrapper of the same name in this program. The result is
// null both when the library did not open and when it lacks the symbol.
template <class F>
F* Entry(const char* name) {
  const Library& l = Opened();
  return l.handle ? reinterpret_cast<F*>(dlsym(l.handle, name)) : nullptr;
}

// Ends the process with the reason a lookup failed. With the library open, the reason is the one
// dlsym just left in dlerror, so no other dl call may come between the lookup and this one;
// otherwise it is the stored load failure.
[[noreturn]] void Missing(const char* name) {
  const Library& l = Opened();
  std::fprintf(stderr, "%s is not available: %s\n", name, l.handle ? dlerror() : l.fault.c_str());
  // There is no value a wrapper could honestly return here, such as a window or an audio device,
  // so it stops instead of returning.
  std::abort();
}
}  // namespace

// An entry point that cannot answer without the library: reached only after SDL_InitSubSystem
// succeeded, which it cannot without it.
#define GALE_SDL_ENTRY(ret, name, params, args)                          \
  extern "C" ret SDLCALL name params {                                   \
    static auto* const forward = Entry<decltype(name)>(#name);           \
    if (!forward) Missing(#name);                                        \
    return forward args;                                                 \
  }
// An entry point called before any initialisation, which answers a failure when the library
// is missing, as it does for its own faults.
#define GALE_SDL_ENTRY_OR(ret, name, params, args, failure)              \
  extern "C" ret SDLCALL name params {                                   \
    static auto* const forward = Entry<decltype(name)>(#name);           \
    if (!forward) return failure;                                        \
    return forward args;                                                 \
  }

// Gives the load failure in place of SDL's own message, so callers need no special case:
// Window::Open reports "no display available (cannot load libSDL2-2.0.so.0: ...)" through its
// usual path. The pointer refers to the static Library, so it outlives the call.
extern "C" const char* SDLCALL SDL_GetError(void) {
  static auto* const forward = Entry<decltype(SDL_GetError)>("SDL_GetError");
  return forward ? forward() : Opened().fault.c_str();
}
extern "C" void SDLCALL SDL_free(void* mem) {
  // Without the library nothing was allocated by it.
  static auto* const forward = Entry<decltype(SDL_free)>("SDL_free");
  if (forward) forward(mem);
}
// Must tolerate a missing library, unlike the aborting entries: Window::Impl's destructor calls it
// even when initialisation failed or was never tried.
extern "C" void SDLCALL SDL_QuitSubSystem(Uint32 flags) {
  static auto* const forward = Entry<decltype(SDL_QuitSubSystem)>("SDL_QuitSubSystem");
  if (forward) forward(flags);
}

// These four give the failure value their callers already test for. Window::Open sets hints before
// it initialises: with no library the hints answer SDL_FALSE, SDL_InitSubSystem answers -1, and
// Open returns null with an error. Any function called that early belongs in this group, since the
// plain entries further down abort. Each wrapper keeps its own static pointer, so the lookup by
// name happens once per function.
GALE_SDL_ENTRY_OR(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
GALE_SDL_ENTRY_OR(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
GALE_SDL_ENTRY_OR(char*, SDL_GetPrefPath, (const char* org, const char* app), (org, app), nullptr)
GALE_SDL_ENTRY_OR(int, SDL_OpenURL, (const char* url), (url), -1)

GALE_SDL_ENTRY(int, SDL_CaptureMouse, (SDL_bool enabled), (enabled))
GALE_SDL_ENTRY(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
GALE_SDL_ENTRY(SDL_Cursor*, SDL_CreateSystemCursor, (SDL_SystemCursor id), (id))
GALE_SDL_ENTRY(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
               (title, x, y, w, h, flags))
GALE_SDL_ENTRY(void, SDL_DestroyWindow, (SDL_Window * window), (window))
GALE_SDL_ENTRY(void, SDL_FreeCursor, (SDL_Cursor * cursor), (cursor))
GALE_SDL_ENTRY(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
GALE_SDL_ENTRY(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
GALE_SDL_ENTRY(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
GALE_SDL_ENTRY(void*, SDL_GL_GetProcAddress, (const char* proc), (proc))
GALE_SDL_ENTRY(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context))
GALE_SDL_ENTRY(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
GALE_SDL_ENTRY(int, SDL_GL_SetSwapInterval, (int interval), (interval))
GALE_SDL_ENTRY(void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
GALE_SDL_ENTRY(void, SDL_GameControllerClose, (SDL_GameController * controller), (controller))
GALE_SDL_ENTRY(SDL_bool, SDL_GameControllerGetAttached, (SDL_GameController * controller), (controller))
GALE_SDL_ENTRY(Sint16, SDL_GameControllerGetAxis, (SDL_GameController * controller, SDL_GameControllerAxis axis),
               (controller, axis))
GALE_SDL_ENTRY(Uint8, SDL_GameControllerGetButton,
               (SDL_GameController * controller, SDL_GameControllerButton button), (controller, button))
GALE_SDL_ENTRY(SDL_bool, SDL_GameControllerHasRumble, (SDL_GameController * controller), (controller))
GALE_SDL_ENTRY(SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
GALE_SDL_ENTRY(int, SDL_GameControllerRumble,
               (SDL_GameController * controller, Uint16 low, Uint16 high, Uint32 duration_ms),
               (controller, low, high, duration_ms))
GALE_SDL_ENTRY(char*, SDL_GetClipboardText, (void), ())
GALE_SDL_ENTRY(const char*, SDL_GetCurrentVideoDriver, (void), ())
GALE_SDL_ENTRY(int, SDL_GetDisplayDPI, (int displayIndex, float* ddpi, float* hdpi, float* vdpi),
               (displayIndex, ddpi, hdpi, vdpi))
GALE_SDL_ENTRY(Uint32, SDL_GetGlobalMouseState, (int* x, int* y), (x, y))
GALE_SDL_ENTRY(SDL_Window*, SDL_GetKeyboardFocus, (void), ())
GALE_SDL_ENTRY(SDL_Keymod, SDL_GetModState, (void), ())
GALE_SDL_ENTRY(SDL_Window*, SDL_GetMouseFocus, (void), ())
GALE_SDL_ENTRY(Uint32, SDL_GetMouseState, (int* x, int* y), (x, y))
GALE_SDL_ENTRY(Uint64, SDL_GetPerformanceCounter, (void), ())
GALE_SDL_ENTRY(Uint64, SDL_GetPerformanceFrequency, (void), ())
GALE_SDL_ENTRY(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
GALE_SDL_ENTRY(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))
GALE_SDL_ENTRY(void, SDL_GetWindowPosition, (SDL_Window * window, int* x, int* y), (window, x, y))
GALE_SDL_ENTRY(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
GALE_SDL_ENTRY(SDL_bool, SDL_IsGameController, (int joystick_index), (joystick_index))
GALE_SDL_ENTRY(SDL_bool, SDL_IsTextInputActive, (void), ())
GALE_SDL_ENTRY(void, SDL_LockAudioDevice, (SDL_AudioDeviceID dev), (dev))
GALE_SDL_ENTRY(int, SDL_NumJoysticks, (void), ())
GALE_SDL_ENTRY(SDL_AudioDeviceID, SDL_OpenAudioDevice,
               (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                int allowed_changes),
               (device, iscapture, desired, obtained, allowed_changes))
GALE_SDL_ENTRY(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
GALE_SDL_ENTRY(int, SDL_PollEvent, (SDL_Event * event), (event))
GALE_SDL_ENTRY(int, SDL_SetClipboardText, (const char* text), (text))
GALE_SDL_ENTRY(void, SDL_SetCursor, (SDL_Cursor * cursor), (cursor))
GALE_SDL_ENTRY(int, SDL_ShowCursor, (int toggle), (toggle))
GALE_SDL_ENTRY(void, SDL_StartTextInput, (void), ())
GALE_SDL_ENTRY(void, SDL_StopTextInput, (void), ())
GALE_SDL_ENTRY(void, SDL_UnlockAudioDevice, (SDL_AudioDeviceID dev), (dev))
GALE_SDL_ENTRY(void, SDL_WarpMouseInWindow, (SDL_Window * window, int x, int y), (window, x, y))
