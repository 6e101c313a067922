#pragma once

#include <memory>
#include <string>

// A shared library loaded into the program by its absolute path: never looked
// up through the library search path or the working folder, so no other file
// can stand in for it.
class SharedLibrary {
  public:
    // The loaded library; null when the path is not absolute or the library
    // cannot be loaded. `error` receives the loader's reason.
    static std::unique_ptr<SharedLibrary> Load(const std::string& absolutePath,
                                               std::string* error = nullptr);
    // Unloads the library, unless it stays loaded: nothing obtained from it
    // may be used afterwards.
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The address of an exported symbol; null when it has none of that name.
    void* Symbol(const char* name) const;

    // Keeps the library loaded to the end of the run, after this object has
    // gone: for a library whose threads, windows or handlers may outlive
    // every call into it.
    void StayLoaded() { stayLoaded_ = true; }

  private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}
    void* handle_;
    bool stayLoaded_ = false;
};
