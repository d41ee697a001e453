#include "engine/app/StartupTimeline.h"

#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace engine {
namespace {

// How long ago the kernel started this process, from /proc (in clock ticks since boot, so to
// a hundredth of a second); zero where that cannot be read.
StartupTimeline::Clock::duration SinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name in brackets may hold spaces; the fields after it are plain numbers.
    const size_t close = text.rfind(')');
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec boot{};
    if (close == std::string::npos || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return {};
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    // After the name: state is field 3, starttime field 22.
    for (int i = 3; i < 22 && fields >> field; ++i) {}
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return {};
    const double sinceBoot = double(boot.tv_sec) + double(boot.tv_nsec) * 1e-9;
    const double age = sinceBoot - double(startTicks) / double(ticksPerSecond);
    if (!(age > 0)) return {};
    return std::chrono::duration_cast<StartupTimeline::Clock::duration>(std::chrono::duration<double>(age));
}

long long Milliseconds(StartupTimeline::Clock::duration d) {
    return std::llround(std::chrono::duration<double, std::milli>(d).count());
}

} // namespace

StartupTimeline::StartupTimeline() : StartupTimeline(Clock::now(), SinceProcessStart()) {}

StartupTimeline::StartupTimeline(Clock::time_point now, Clock::duration sinceStart)
    : processStart_(now - sinceStart), last_(now) {
    if (sinceStart > Clock::duration::zero()) stages_.push_back({"before main", sinceStart});
}

void StartupTimeline::Mark(std::string_view stage, Clock::time_point at) {
    stages_.push_back({std::string(stage), at - last_});
    last_ = at;
}

void StartupTimeline::Alongside(std::string_view work, Clock::duration length) {
    alongside_.push_back({std::string(work), length});
}

std::string StartupTimeline::Summary() const {
    std::string text = "First frame on screen " + std::to_string(Milliseconds(last_ - processStart_)) + " ms after start";
    for (size_t i = 0; i < stages_.size(); ++i) {
        text += i == 0 ? ": " : ", ";
        text += stages_[i].name + " " + std::to_string(Milliseconds(stages_[i].length)) + " ms";
    }
    for (size_t i = 0; i < alongside_.size(); ++i) {
        text += i == 0 ? "; alongside: " : ", ";
        text += alongside_[i].name + " " + std::to_string(Milliseconds(alongside_[i].length)) + " ms";
    }
    return text;
}

} // namespace engine
