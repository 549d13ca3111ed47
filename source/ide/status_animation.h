#pragma once
// The dots of the pass label while the precompile runs: one to ten dots appear, then they
// leave to the right over ten ticks; one cycle is 21 ticks.
#include <optional>
#include <string>

class PassAnimation {
public:
    void start() { counter_ = 1; }
    // The label text for this tick, or nullopt when the label stays as it is.
    std::optional<std::string> tick();

private:
    int counter_ = 0;
};
