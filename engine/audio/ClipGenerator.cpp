#include "engine/audio/ClipGenerator.h"

#include "engine/audio/Biquad.h"
#include "engine/audio/SynthRandom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

constexpr std::array<std::string_view, 10> kNames = {"engine", "horn",  "siren", "beep", "coin",
                                                     "impact", "crowd", "skid",  "click", "mud"};

// 0 at x <= 0, 1 at x >= 1, a raised cosine between: the envelope edge that never clicks.
double Smooth(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

size_t FramesFor(double seconds, int rate) { return size_t(std::lround(seconds * rate)); }

void Normalize(std::vector<float>& samples, float peak) {
    float top = 0;
    for (float s : samples) top = std::max(top, std::fabs(s));
    if (top <= 0) return;
    const float scale = peak / top;
    for (float& s : samples) s *= scale;
}

void RemoveDc(std::vector<float>& samples, int channels) {
    const size_t frames = samples.size() / size_t(channels);
    for (int c = 0; c < channels; ++c) {
        double sum = 0;
        for (size_t i = 0; i < frames; ++i) sum += samples[i * size_t(channels) + size_t(c)];
        const float mean = float(sum / double(frames));
        for (size_t i = 0; i < frames; ++i) samples[i * size_t(channels) + size_t(c)] -= mean;
    }
}

// Noise cannot be made periodic by choosing frequencies, so the material runs on past the loop
// and that overrun is faded into the beginning. The last loop sample then leads straight into
// what followed it in the original, and the equal-power curves keep uncorrelated noise level.
void CrossfadeLoop(std::vector<float>& samples, int channels, size_t loopFrames) {
    const size_t ch = size_t(channels);
    const size_t total = samples.size() / ch;
    const size_t fade = total - loopFrames;
    for (size_t i = 0; i < fade; ++i) {
        const double x = (double(i) + 0.5) / double(fade);
        const float in = float(std::sin(0.5 * std::numbers::pi * x)), out = float(std::cos(0.5 * std::numbers::pi * x));
        for (size_t c = 0; c < ch; ++c)
            samples[i * ch + c] = samples[i * ch + c] * in + samples[(loopFrames + i) * ch + c] * out;
    }
    samples.resize(loopFrames * ch);
}

// A loop may begin anywhere in its cycle; starting it where every channel is closest to zero
// keeps the first sample of a fresh voice from clicking.
void RotateToQuietStart(std::vector<float>& loop, int channels) {
    const size_t ch = size_t(channels), frames = loop.size() / ch;
    size_t best = 0;
    float bestLevel = 1e9f;
    for (size_t i = 0; i < frames; ++i) {
        float level = 0;
        for (size_t c = 0; c < ch; ++c) level += std::fabs(loop[i * ch + c]);
        if (level < bestLevel) {
            bestLevel = level;
            best = i;
        }
    }
    std::rotate(loop.begin(), loop.begin() + std::ptrdiff_t(best * ch), loop.end());
}

// Filters a periodic loop as if it had always been repeating: one pass to bring the filter's
// state to where the loop's end leaves it, then the pass that is kept, which therefore joins
// its own start seamlessly.
void CircularLowPass(std::vector<float>& loop, double frequency, int rate) {
    Biquad filter(Biquad::Kind::LowPass, frequency, 0.7071, rate);
    for (float x : loop) filter.Process(x);
    for (float& x : loop) x = float(filter.Process(x));
}

// A sum of sines whose frequencies are whole numbers of cycles per `period` frames, so the
// result repeats exactly every period. Phasors rotate instead of calling sin per sample.
struct Partial {
    double cyclesPerPeriod;
    double amplitude;
    double phase;
};
void AddPartials(std::vector<double>& out, size_t period, const std::vector<Partial>& partials) {
    for (const Partial& p : partials) {
        const std::complex<double> step = std::polar(1.0, kTwoPi * p.cyclesPerPeriod / double(period));
        std::complex<double> z = std::polar(p.amplitude, p.phase);
        for (size_t i = 0; i < out.size(); ++i) {
            out[i] += z.imag();
            z *= step;
            if ((i & 1023) == 1023) z *= p.amplitude / std::abs(z); // keep rounding from drifting the level
        }
    }
}

std::vector<float> ToFloat(const std::vector<double>& v) { return std::vector<float>(v.begin(), v.end()); }

// The car's engine at a middle rev: firing pulses at 80 Hz with their harmonics, half orders
// for the uneven cylinders, two body resonances, and combustion noise pulsing with the firing.
// One half-second period, so the car can pitch it freely while it loops.
AudioClip EngineClip(int rate) {
    const size_t period = FramesFor(0.5, rate);
    const double firingCycles = 40; // 80 Hz over half a second
    SynthRandom rng(11);
    std::vector<Partial> partials;
    for (int k = 1; k <= 80; ++k) {
        const double order = k / 2.0;
        const double hz = order * firingCycles * 2;
        if (hz > 3200) break;
        const bool half = k % 2 == 1;
        const double resonance = 1 + 1.6 * std::exp(-std::pow((hz - 520) / 180, 2)) +
                                 0.8 * std::exp(-std::pow((hz - 1400) / 300, 2));
        const double amplitude = (half ? (k < 6 ? 0.35 : 0.08) : 1.0) * resonance / std::pow(order, 1.15);
        partials.push_back({k * firingCycles / 2, amplitude, rng.Range(0, kTwoPi)});
    }
    std::vector<double> tone(period, 0.0);
    AddPartials(tone, period, partials);

    std::vector<float> noise(period + FramesFor(0.1, rate));
    Biquad band(Biquad::Kind::BandPass, 1100, 0.7, rate);
    for (float& n : noise) n = float(band.Process(rng.Noise()));
    CrossfadeLoop(noise, 1, period);

    double toneRms = 0;
    for (double t : tone) toneRms += t * t;
    toneRms = std::sqrt(toneRms / double(period));
    std::vector<float> loop(period);
    for (size_t i = 0; i < period; ++i) {
        const double cycle = kTwoPi * firingCycles * double(i) / double(period);
        const double pulse = std::pow(0.5 + 0.5 * std::cos(cycle), 3);
        const double wobble = 1 + 0.04 * std::sin(kTwoPi * double(i) / double(period));
        const double x = (tone[i] + 1.4 * toneRms * pulse * noise[i]) * wobble;
        loop[i] = float(std::tanh(0.6 * x / toneRms)); // a little grit without hard edges
    }
    // The car raises the pitch up to a few times; what is above this would only alias then.
    CircularLowPass(loop, 5000, rate);
    RemoveDc(loop, 1);
    RotateToQuietStart(loop, 1);
    Normalize(loop, 0.55f);
    return AudioClip(std::move(loop), 1, rate);
}

// A two-note car horn (F#4 and A#4, the usual pair) through a bright diaphragm resonance.
// The middle is an exact half-second loop to hold it; the tail is the release.
AudioClip HornClip(int rate) {
    const size_t attack = FramesFor(0.012, rate), loopStart = FramesFor(0.08, rate);
    const size_t period = FramesFor(0.5, rate), release = FramesFor(0.14, rate);
    const size_t loopEnd = loopStart + period, total = loopEnd + release;
    std::vector<Partial> partials;
    for (double note : {370.0, 466.0}) {
        const double level = note < 400 ? 1.0 : 0.85;
        for (int n = 1; n * note < 7000; ++n) {
            const double hz = n * note;
            const double body = 0.35 + std::exp(-std::pow((hz - 2300) / 700, 2)) +
                                0.6 * std::exp(-std::pow((hz - 3400) / 600, 2));
            partials.push_back({note / 2 * n, level * body / n, 0.0}); // cycles per half second
        }
    }
    std::vector<double> wave(total, 0.0);
    AddPartials(wave, period, partials);
    double peak = 0;
    for (double w : wave) peak = std::max(peak, std::fabs(w));
    std::vector<float> out(total);
    for (size_t i = 0; i < total; ++i) {
        double env = 1;
        if (i < attack) env = Smooth(double(i) / double(attack));
        if (i >= loopEnd) {
            const double t = double(i - loopEnd) / double(release);
            env = std::exp(-4 * t) * (1 - Smooth(t));
        }
        out[i] = float(env * std::tanh(1.8 * wave[i] / peak));
    }
    Normalize(out, 0.6f);
    AudioClip clip(std::move(out), 1, rate);
    clip.SetLoop(loopStart, loopEnd);
    return clip;
}

// The hi-lo emergency siren (A4 and D5). The frequency is integrated into a phase that is then
// stretched to a whole number of cycles, so the loop closes exactly; each change of note is a
// short glide.
AudioClip SirenClip(int rate) {
    const double seconds = 1.1, glide = 0.03;
    const size_t total = FramesFor(seconds, rate);
    const double lo = 440, hi = 587.33;
    std::vector<double> phase(total + 1, 0.0);
    for (size_t i = 0; i < total; ++i) {
        const double t = double(i) / rate;
        const double high = Smooth((t - 0.275 + glide / 2) / glide) - Smooth((t - 0.825 + glide / 2) / glide);
        phase[i + 1] = phase[i] + (lo + (hi - lo) * high) / rate;
    }
    const double stretch = std::round(phase[total]) / phase[total];
    constexpr std::array<double, 9> harmonics = {1, 0.1, 0.45, 0.05, 0.25, 0.03, 0.14, 0.02, 0.08};
    std::vector<float> out(total);
    for (size_t i = 0; i < total; ++i) {
        double x = 0;
        for (size_t n = 0; n < harmonics.size(); ++n) x += harmonics[n] * std::sin(kTwoPi * double(n + 1) * phase[i] * stretch);
        out[i] = float(std::tanh(0.9 * x));
    }
    CircularLowPass(out, 4500, rate); // a siren is meant to cut through, not to hurt
    RotateToQuietStart(out, 1); // the filter's delay moved the start off zero
    Normalize(out, 0.5f);
    return AudioClip(std::move(out), 1, rate);
}

// A parking-sensor pip (G6). The silence after it is part of the clip, so looping it gives the
// steady beeping of a close obstacle.
AudioClip BeepClip(int rate) {
    const size_t total = FramesFor(0.1, rate);
    const double f = 1568;
    std::vector<float> out(total);
    for (size_t i = 0; i < total; ++i) {
        const double t = double(i) / rate;
        const double env = Smooth(t / 0.004) * (1 - Smooth((t - 0.05) / 0.02));
        const double ph = kTwoPi * f * t;
        out[i] = float(env * (std::sin(ph) + 0.12 * std::sin(2 * ph)));
    }
    Normalize(out, 0.45f);
    return AudioClip(std::move(out), 1, rate);
}

// The pick-up chime: a quick B5 that steps up to a ringing E6.
AudioClip CoinClip(int rate) {
    const size_t total = FramesFor(0.5, rate);
    const double first = 987.77, second = 1318.51;
    auto voice = [](double ph) { return std::sin(ph) + 0.25 * std::sin(2 * ph) + 0.1 * std::sin(3 * ph); };
    std::vector<float> out(total);
    for (size_t i = 0; i < total; ++i) {
        const double t = double(i) / rate;
        const double env1 = Smooth(t / 0.002) * (1 - Smooth((t - 0.07) / 0.01)) * (1 - 0.3 * t / 0.08);
        const double t2 = t - 0.07;
        const double env2 = t2 < 0 ? 0 : Smooth(t2 / 0.003) * std::exp(-t2 / 0.12) * (1 - Smooth((t - 0.38) / 0.12));
        double x = env1 * voice(kTwoPi * first * t);
        if (t2 >= 0) x += env2 * voice(kTwoPi * second * t2);
        out[i] = float(x);
    }
    Normalize(out, 0.45f);
    return AudioClip(std::move(out), 1, rate);
}

// A crash: a falling low thump for the weight, a noise crunch, debris crackle and a metallic
// ring of inharmonic panel modes.
AudioClip ImpactClip(int rate) {
    const size_t total = FramesFor(0.7, rate);
    SynthRandom rng(23);
    Biquad crunchFilter(Biquad::Kind::LowPass, 2500, 0.7, rate);
    Biquad debrisFilter(Biquad::Kind::BandPass, 3000, 1.2, rate);
    struct Burst {
        double start, length, level;
    };
    std::vector<Burst> debris;
    for (int k = 0; k < 9; ++k) {
        const double start = rng.Range(0.03, 0.35);
        debris.push_back({start, rng.Range(0.006, 0.02), rng.Range(0.15, 0.45) * (1 - start / 0.45)});
    }
    constexpr std::array<std::array<double, 3>, 4> modes = {{{423, 0.5, 0.22}, {1131, 0.35, 0.16},
                                                             {1877, 0.25, 0.12}, {2649, 0.18, 0.08}}};
    std::vector<float> out(total);
    double thumpPhase = 0;
    for (size_t i = 0; i < total; ++i) {
        const double t = double(i) / rate;
        const double onset = Smooth(t / 0.0015);
        const double thumpHz = 45 + 65 * std::exp(-t / 0.08);
        thumpPhase += kTwoPi * thumpHz / rate;
        double x = std::sin(thumpPhase) * std::exp(-t / 0.15);
        const double noise = rng.Noise();
        x += 0.8 * crunchFilter.Process(noise) * std::exp(-t / 0.04);
        double crackle = 0;
        for (const Burst& b : debris) {
            const double u = (t - b.start) / b.length;
            if (u > 0 && u < 1) crackle += b.level * std::sin(std::numbers::pi * u);
        }
        x += 1.5 * debrisFilter.Process(noise * crackle);
        for (const auto& [hz, level, decay] : modes) x += 0.35 * level * std::sin(kTwoPi * hz * t) * std::exp(-t / decay);
        out[i] = float(onset * x * (1 - Smooth((t - 0.6) / 0.1)));
    }
    Normalize(out, 0.8f);
    return AudioClip(std::move(out), 1, rate);
}

// A stadium murmur in stereo: a dozen talkers, each band-limited noise in the voice range that
// comes and goes in syllables and phrases, placed across the field, over a soft room bed.
AudioClip CrowdClip(int rate) {
    const size_t loop = FramesFor(4.0, rate), total = loop + FramesFor(0.5, rate);
    const double seconds = double(total) / rate;
    SynthRandom rng(37);
    std::vector<double> left(total, 0.0), right(total, 0.0);
    for (int talker = 0; talker < 12; ++talker) {
        Biquad formant(Biquad::Kind::BandPass, rng.Range(350, 1100), 2.2, rate);
        Biquad second(Biquad::Kind::BandPass, rng.Range(1300, 2300), 3.0, rate);
        const double pan = rng.Range(-0.85, 0.85);
        const double gl = std::sqrt(0.5 * (1 - pan)), gr = std::sqrt(0.5 * (1 + pan));
        const double level = rng.Range(0.5, 1.0);
        // Syllables: raised-cosine bumps at a speaking rate, grouped into phrases with pauses.
        std::vector<double> envelope(total, 0.0);
        for (double t = rng.Range(0, 0.4); t < seconds;) {
            const double phrase = rng.Range(0.8, 2.2);
            for (double s = t; s < t + phrase && s < seconds; s += rng.Range(0.12, 0.3)) {
                const double length = rng.Range(0.1, 0.22), height = rng.Range(0.4, 1.0);
                const size_t a = size_t(s * rate), n = size_t(length * rate);
                for (size_t j = 0; j < n && a + j < total; ++j)
                    envelope[a + j] += height * std::sin(std::numbers::pi * double(j) / double(n));
            }
            t += phrase + rng.Range(0.2, 0.9);
        }
        for (size_t i = 0; i < total; ++i) {
            const double n = rng.Noise();
            const double voice = (formant.Process(n) + 0.5 * second.Process(n)) * envelope[i] * level;
            left[i] += gl * voice;
            right[i] += gr * voice;
        }
    }
    Biquad bedL(Biquad::Kind::LowPass, 500, 0.7, rate), bedR(Biquad::Kind::LowPass, 500, 0.7, rate);
    Biquad airL(Biquad::Kind::LowPass, 2800, 0.7, rate), airR(Biquad::Kind::LowPass, 2800, 0.7, rate);
    std::vector<float> out(total * 2);
    for (size_t i = 0; i < total; ++i) {
        out[2 * i] = float(airL.Process(left[i] + 0.35 * bedL.Process(rng.Noise())));
        out[2 * i + 1] = float(airR.Process(right[i] + 0.35 * bedR.Process(rng.Noise())));
    }
    CrossfadeLoop(out, 2, loop);
    RemoveDc(out, 2);
    RotateToQuietStart(out, 2);
    Normalize(out, 0.35f);
    return AudioClip(std::move(out), 2, rate);
}

// Tyre squeal: two narrow noise bands (a fundamental near 900 Hz and its octave) whose pitch
// drifts as the contact patch slips, with flutter, over a soft scrub of broadband noise.
AudioClip SkidClip(int rate) {
    const size_t loop = FramesFor(1.6, rate), total = loop + FramesFor(0.3, rate);
    SynthRandom rng(41);
    Biquad squeal(Biquad::Kind::BandPass, 900, 28, rate), octave(Biquad::Kind::BandPass, 1800, 30, rate);
    Biquad scrub(Biquad::Kind::BandPass, 2200, 0.6, rate), air(Biquad::Kind::LowPass, 4500, 0.7, rate);
    double drift = 0, driftVelocity = 0, flutterPhase = 0;
    std::vector<float> out(total);
    for (size_t i = 0; i < total; ++i) {
        if (i % 32 == 0) {
            driftVelocity = 0.995 * driftVelocity + 0.0004 * rng.Noise();
            drift = std::clamp(0.998 * drift + driftVelocity, -0.05, 0.05);
            squeal.Tune(900 * (1 + drift), 28, rate);
            octave.Tune(1800 * (1 + drift), 30, rate);
        }
        flutterPhase += kTwoPi * (11 + 3 * drift * 20) / rate;
        const double flutter = 1 + 0.18 * std::sin(flutterPhase);
        const double n = rng.Noise();
        const double x = (6 * squeal.Process(n) + 2.5 * octave.Process(n)) * flutter + 0.35 * scrub.Process(rng.Noise());
        out[i] = float(air.Process(x));
    }
    CrossfadeLoop(out, 1, loop);
    RemoveDc(out, 1);
    RotateToQuietStart(out, 1);
    Normalize(out, 0.45f);
    return AudioClip(std::move(out), 1, rate);
}

// A soft UI tick: a short woody body with a brighter top, gone in a few milliseconds.
AudioClip ClickClip(int rate) {
    const size_t total = FramesFor(0.035, rate);
    std::vector<float> out(total);
    for (size_t i = 0; i < total; ++i) {
        const double t = double(i) / rate;
        const double x = std::sin(kTwoPi * 2200 * t) * std::exp(-t / 0.003) +
                         0.6 * std::sin(kTwoPi * 700 * t) * std::exp(-t / 0.005) +
                         0.2 * std::sin(kTwoPi * 5400 * t) * std::exp(-t / 0.0015);
        out[i] = float(Smooth(t / 0.0004) * x * (1 - Smooth((t - 0.025) / 0.01)));
    }
    Normalize(out, 0.4f);
    return AudioClip(std::move(out), 1, rate);
}

// Driving through mud: a low churning bed with squelches (short downward-bending blips with a
// wet noise edge) scattered through it.
AudioClip MudClip(int rate) {
    const size_t loop = FramesFor(2.0, rate), total = loop + FramesFor(0.3, rate);
    const double seconds = double(total) / rate;
    SynthRandom rng(53);
    std::vector<double> x(total, 0.0);
    Biquad churn(Biquad::Kind::LowPass, 260, 0.9, rate);
    for (size_t i = 0; i < total; ++i) {
        const double t = double(i) / rate;
        x[i] = 1.4 * churn.Process(rng.Noise()) * (1 + 0.3 * std::sin(kTwoPi * 1.5 * t));
    }
    for (double t = rng.Range(0, 0.1); t < seconds; t += rng.Range(0.08, 0.25)) {
        const double length = rng.Range(0.04, 0.09), from = rng.Range(260, 420), to = rng.Range(110, 180);
        const double level = rng.Range(0.3, 0.8);
        Biquad wet(Biquad::Kind::BandPass, rng.Range(500, 900), 2.0, rate);
        const size_t a = size_t(t * rate), n = size_t(length * rate);
        double phase = 0;
        for (size_t j = 0; j < n && a + j < total; ++j) {
            const double u = double(j) / double(n);
            phase += kTwoPi * (from + (to - from) * u) / rate;
            const double env = std::sin(std::numbers::pi * u) * std::sin(std::numbers::pi * u);
            x[a + j] += level * env * (std::sin(phase) + 0.4 * wet.Process(rng.Noise()));
        }
    }
    std::vector<float> out = ToFloat(x);
    CrossfadeLoop(out, 1, loop);
    RemoveDc(out, 1);
    RotateToQuietStart(out, 1);
    Normalize(out, 0.45f);
    return AudioClip(std::move(out), 1, rate);
}

} // namespace

std::span<const std::string_view> ClipGenerator::BuiltInNames() { return kNames; }

bool ClipGenerator::IsBuiltIn(std::string_view name) {
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

AudioClip ClipGenerator::Generate(std::string_view name, int rate) {
    if (rate < 8000) throw std::invalid_argument("clips are made at 8 kHz or more");
    if (name == "engine") return EngineClip(rate);
    if (name == "horn") return HornClip(rate);
    if (name == "siren") return SirenClip(rate);
    if (name == "beep") return BeepClip(rate);
    if (name == "coin") return CoinClip(rate);
    if (name == "impact") return ImpactClip(rate);
    if (name == "crowd") return CrowdClip(rate);
    if (name == "skid") return SkidClip(rate);
    if (name == "click") return ClickClip(rate);
    if (name == "mud") return MudClip(rate);
    throw std::invalid_argument("no built-in clip named '" + std::string(name) + "'");
}

} // namespace engine
