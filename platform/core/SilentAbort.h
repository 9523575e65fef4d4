#pragma once
#include <exception>

// Ends the current command without any further message (the command wrapper
// swallows it). Thrown after a message was shown, or when a rule says so.
class SilentAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "silent abort"; }
};
