// Sets an environment variable for the life of the object and restores it.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/text.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace tivrel::testing {

class ScopedEnvironment {
public:
    // `value` nullopt removes the variable.
    ScopedEnvironment(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) previous_ = old;
        Set(value);
    }
    ~ScopedEnvironment() { Set(previous_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
#ifdef _WIN32
        // Both the C runtime's copy and the process environment block; the
        // value is UTF-8 like everywhere else in the tests.
        const std::wstring wideName = Wide(name_);
        const std::wstring wideValue = value ? Wide(*value) : std::wstring();
        _wputenv_s(wideName.c_str(), wideValue.c_str());
        SetEnvironmentVariableW(wideName.c_str(), value ? wideValue.c_str() : nullptr);
#else
        if (value) setenv(name_.c_str(), value->c_str(), 1);
        else unsetenv(name_.c_str());
#endif
    }

#ifdef _WIN32
    static std::wstring Wide(const std::string& text) {
        const std::u16string wide = platform::FromUtf8(text);
        return std::wstring(wide.begin(), wide.end());
    }
#endif

    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace tivrel::testing
