#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/ClipGenerator.h"
#include "engine/audio/ClipLibrary.h"

using engine::AudioClip;
using engine::ClipLibrary;

namespace {

struct BuiltInClip {
    const char* name;
    bool meantToLoop; // played with loop on, so its loop must not be heard
};

const BuiltInClip kBuiltIns[] = {
    {"engine", true}, {"horn", true},    {"siren", true}, {"beep", false}, {"coin", false},
    {"impact", false}, {"crowd", true}, {"skid", true},  {"click", false}, {"mud", true},
};

double Rms(const AudioClip& clip, int channel, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = 0; i < count; ++i) {
        const double s = clip.Sample(from + i, channel);
        sum += s * s;
    }
    return std::sqrt(sum / double(count));
}

// The largest step between neighbouring samples anywhere inside the clip: a jump bigger than
// this out of or into silence is heard as a click.
float LargestStep(const AudioClip& clip, int channel) {
    float largest = 0;
    for (size_t i = 1; i < clip.Frames(); ++i)
        largest = std::max(largest, std::fabs(clip.Sample(i, channel) - clip.Sample(i - 1, channel)));
    return largest;
}

// How far the frames just after a seam stray from what the frames before them predict, against
// how well the clip predicts itself elsewhere. A linear predictor follows tones and coloured
// noise closely, so a break in phase or level stands out even inside noise.
double SeamSurprise(const AudioClip& clip, int channel, size_t seamEnd, size_t seamStart) {
    constexpr size_t kSide = 2048;
    constexpr int kOrder = 32;
    std::vector<double> x;
    for (size_t i = 0; i < kSide; ++i) x.push_back(clip.Sample((seamEnd + clip.Frames() - kSide + i) % clip.Frames(), channel));
    for (size_t i = 0; i < kSide; ++i) x.push_back(clip.Sample((seamStart + i) % clip.Frames(), channel));
    const size_t n = x.size();
    std::vector<double> windowed(n), r(kOrder + 1, 0.0);
    for (size_t i = 0; i < n; ++i) windowed[i] = x[i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(n - 1)));
    for (int k = 0; k <= kOrder; ++k)
        for (size_t i = size_t(k); i < n; ++i) r[size_t(k)] += windowed[i] * windowed[i - size_t(k)];
    if (r[0] <= 0) return 0;
    r[0] *= 1 + 1e-9; // keeps a pure tone's fit well conditioned
    std::vector<double> a(kOrder + 1, 0.0), previous;
    double error = r[0];
    for (int m = 1; m <= kOrder; ++m) { // Levinson-Durbin
        double acc = r[size_t(m)];
        for (int k = 1; k < m; ++k) acc -= a[size_t(k)] * r[size_t(m - k)];
        const double reflection = acc / error;
        previous = a;
        a[size_t(m)] = reflection;
        for (int k = 1; k < m; ++k) a[size_t(k)] = previous[size_t(k)] - reflection * previous[size_t(m - k)];
        error *= 1 - reflection * reflection;
    }
    double sum = 0, worst = 0;
    size_t count = 0;
    for (size_t i = kOrder; i < n; ++i) {
        double e = x[i];
        for (int k = 1; k <= kOrder; ++k) e -= a[size_t(k)] * x[i - size_t(k)];
        if (i >= kSide && i < kSide + 4) worst = std::max(worst, std::fabs(e));
        else sum += e * e, ++count;
    }
    const double rms = std::sqrt(sum / double(count));
    return rms > 0 ? worst / rms : 0;
}

class ClipLibraryBuiltIns : public ::testing::TestWithParam<BuiltInClip> {
protected:
    // Made once for the whole table; synthesis is the slow part.
    static void SetUpTestSuite() { library = std::make_unique<ClipLibrary>(48000); }
    static void TearDownTestSuite() { library.reset(); }
    static inline std::unique_ptr<ClipLibrary> library;
};

TEST_P(ClipLibraryBuiltIns, IsFiniteAudibleAndBelowFullScale) {
    auto clip = library->Find(GetParam().name);
    ASSERT_NE(clip, nullptr);
    ASSERT_GT(clip->Duration(), 0.02);
    EXPECT_EQ(clip->SampleRate(), 48000);
    float peak = 0;
    for (float s : clip->Samples()) {
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 0.9f); // leaves room for several sounds at once
    for (int c = 0; c < clip->Channels(); ++c) {
        EXPECT_GT(Rms(*clip, c, 0, clip->Frames()), 0.01) << "channel " << c;
        double sum = 0;
        for (size_t i = 0; i < clip->Frames(); ++i) sum += clip->Sample(i, c);
        EXPECT_LT(std::fabs(sum / double(clip->Frames())), 0.01) << "DC offset on channel " << c;
    }
}

TEST_P(ClipLibraryBuiltIns, StartsAndEndsWithoutAClick) {
    auto clip = library->Find(GetParam().name);
    ASSERT_NE(clip, nullptr);
    for (int c = 0; c < clip->Channels(); ++c) {
        const float step = LargestStep(*clip, c);
        EXPECT_LE(std::fabs(clip->Sample(0, c)), 0.5f * step) << "a fresh voice jumps out of silence";
        if (!GetParam().meantToLoop) {
            EXPECT_LE(std::fabs(clip->Sample(clip->Frames() - 1, c)), 0.05f * step) << "the end drops into silence";
        }
    }
}

// The built-ins that are played looping.
class ClipLibraryLoops : public ClipLibraryBuiltIns {};

TEST_P(ClipLibraryLoops, LoopsSeamlessly) {
    auto clip = library->Find(GetParam().name);
    ASSERT_NE(clip, nullptr);
    const size_t start = clip->LoopStart(), end = clip->LoopEnd();
    ASSERT_LT(start, end);
    ASSERT_LE(end, clip->Frames());
    ASSERT_GE(end - start, size_t(48000 / 4)) << "short loops drone";
    const size_t window = std::min<size_t>(9600, (end - start) / 4); // 200 ms
    for (int c = 0; c < clip->Channels(); ++c) {
        SCOPED_TRACE("channel " + std::to_string(c));
        EXPECT_LT(SeamSurprise(*clip, c, end, start), 4.0);
        const double tail = Rms(*clip, c, end - window, window), head = Rms(*clip, c, start, window);
        EXPECT_GT(tail, 0.5 * head);
        EXPECT_LT(tail, 2.0 * head);
    }
}

std::vector<BuiltInClip> Loops() {
    std::vector<BuiltInClip> loops;
    std::copy_if(std::begin(kBuiltIns), std::end(kBuiltIns), std::back_inserter(loops), [](auto& c) { return c.meantToLoop; });
    return loops;
}

std::string NameOf(const ::testing::TestParamInfo<BuiltInClip>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(Named, ClipLibraryBuiltIns, ::testing::ValuesIn(kBuiltIns), NameOf);
INSTANTIATE_TEST_SUITE_P(Named, ClipLibraryLoops, ::testing::ValuesIn(Loops()), NameOf);

TEST(ClipLibrary, LooksUpAddedAndBuiltInClipsByName) {
    ClipLibrary library;
    EXPECT_EQ(library.Find("no such sound"), nullptr);
    EXPECT_TRUE(library.Names().empty()) << "built-ins are made when first needed";

    auto first = library.Find("beep");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(library.Find("beep"), first) << "made once, then shared";

    library.Add("beep", AudioClip(std::vector<float>(10, 0.5f), 1, 22050));
    EXPECT_EQ(library.Find("beep")->SampleRate(), 22050) << "an added clip replaces a built-in";
    EXPECT_EQ(first->SampleRate(), 48000) << "a voice holding the old clip keeps it";

    library.GenerateBuiltIns();
    EXPECT_EQ(library.Names().size(), engine::ClipGenerator::BuiltInNames().size());
}

TEST(ClipLibrary, BuiltInsMadeInTheBackgroundAreTheSameAsThoseMadeOnDemand) {
    ClipLibrary eager;
    ClipLibrary background;
    background.GenerateBuiltInsInBackground();
    background.GenerateBuiltInsInBackground(); // a second start changes nothing
    // Asked for at once, most are still being made or not yet begun: each must come back
    // whole, whichever thread ends up making it. The last is asked for first, so at least one
    // is made here rather than by the worker.
    const auto names = engine::ClipGenerator::BuiltInNames();
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        SCOPED_TRACE(std::string(*name));
        const auto made = background.Find(*name);
        const auto expected = eager.Find(*name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Samples(), expected->Samples());
        EXPECT_EQ(made->Channels(), expected->Channels());
        EXPECT_EQ(made->LoopStart(), expected->LoopStart());
        EXPECT_EQ(made->LoopEnd(), expected->LoopEnd());
        EXPECT_EQ(background.Find(*name), made) << "one copy, shared";
    }
}

TEST(ClipLibrary, ABackgroundBuiltInNeverReplacesAnAddedClip) {
    ClipLibrary library;
    library.Add("horn", AudioClip(std::vector<float>(10, 0.5f), 1, 22050));
    library.GenerateBuiltInsInBackground();
    library.Add("mud", AudioClip(std::vector<float>(10, 0.5f), 1, 22050));
    library.GenerateBuiltIns(); // returns once the worker is done too
    EXPECT_EQ(library.Names().size(), engine::ClipGenerator::BuiltInNames().size());
    EXPECT_EQ(library.Find("horn")->SampleRate(), 22050);
    EXPECT_EQ(library.Find("mud")->SampleRate(), 22050);
}

TEST(ClipLibrary, ALibraryGoesAwayWhileItsWorkerIsStillMakingClips) {
    for (int i = 0; i < 3; ++i) {
        ClipLibrary library;
        library.GenerateBuiltInsInBackground();
    }
}

TEST(AudioClip, RejectsMalformedSamplesAndLoops) {
    EXPECT_THROW(AudioClip({0, 0, 0}, 2, 48000), std::invalid_argument);
    EXPECT_THROW(AudioClip({0, 0}, 3, 48000), std::invalid_argument);
    EXPECT_THROW(AudioClip({0, 0}, 1, 0), std::invalid_argument);
    AudioClip clip(std::vector<float>(100, 0), 1, 48000);
    EXPECT_EQ(clip.LoopEnd(), 100u);
    EXPECT_THROW(clip.SetLoop(50, 50), std::invalid_argument);
    EXPECT_THROW(clip.SetLoop(10, 101), std::invalid_argument);
    clip.SetLoop(10, 100);
    EXPECT_EQ(clip.LoopStart(), 10u);
}

} // namespace
