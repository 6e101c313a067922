#include "system/SharedLibrary.h"

#include <dlfcn.h>

std::unique_ptr<SharedLibrary> SharedLibrary::Load(const std::string& absolutePath,
                                                   std::string* error) {
    if (absolutePath.empty() || absolutePath.front() != '/') {
        if (error != nullptr) *error = "not an absolute path: " + absolutePath;
        return nullptr;
    }
    // Every symbol resolved now, so a library that lacks one of its own needs
    // fails here rather than in the middle of a call; its symbols stay out of
    // the program's name space.
    void* handle = dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        if (error != nullptr) {
            const char* reason = dlerror();
            *error = reason != nullptr ? reason : "cannot be loaded: " + absolutePath;
        }
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

SharedLibrary::~SharedLibrary() {
    if (!stayLoaded_) dlclose(handle_);
}

void* SharedLibrary::Symbol(const char* name) const {
    dlerror();
    return dlsym(handle_, name);
}
