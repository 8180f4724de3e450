// Music and ambience as streams. Each track is composed at start-up into a table of notes (a
// fixed seed per track, so every run hears the same tunes); a sample is the sum of the notes
// sounding at that position, each a closed-form function of the time since its start. No filter
// state is carried from one call to the next, so any position can be synthesized on its own:
// seeking works and the same position always gives the same samples.
#include "art/music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "art/synth.h"

namespace art {

namespace {

using namespace synth;
constexpr int kSR = eng::kSampleRate;

// Deterministic composer's dice.
class Dice {
 public:
  explicit Dice(uint64_t seed) : s_(seed) {}
  uint64_t next() {
    uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  int below(int n) { return int(next() % uint64_t(n)); }
  double real() { return double(next() >> 11) / double(1ull << 53); }
  bool chance(double p) { return real() < p; }

 private:
  uint64_t s_;
};

enum class Inst : uint8_t { Kalimba, Marimba, Pad, Bass, Flute, Pluck, Perc };
enum Perc : uint8_t { kKick, kShaker, kRim, kPercCount };

struct Note {
  int64_t start = 0;  // samples
  int64_t len = 0;    // held length, samples
  int64_t end = 0;    // when it has died away
  double f = 0;       // cycles per sample
  float gain = 0;
  Inst inst = Inst::Kalimba;
  uint8_t perc = 0;
};

using PercSet = std::array<std::vector<float>, kPercCount>;

// How long each instrument rings after its held length.
int64_t tail_of(Inst i) {
  switch (i) {
    case Inst::Kalimba: return kSR * 5 / 2;
    case Inst::Marimba: return kSR * 2;
    case Inst::Pad: return kSR * 2;
    case Inst::Bass: return kSR / 2;
    case Inst::Flute: return kSR * 8 / 10;
    case Inst::Pluck: return kSR * 2;
    default: return 0;
  }
}

inline float ramp_in(int64_t t, int64_t n) { return t >= n ? 1.0f : float(t) / float(n); }

// One note's sample at `t` samples after its start.
float voice(const Note& n, int64_t t, const PercSet& perc) {
  double ts = double(t) / kSR;
  double ph = n.f * double(t);
  double held = double(n.len) / kSR;
  double rel = ts < held ? 1.0 : 0.0;  // filled in per instrument
  double v = 0;
  switch (n.inst) {
    case Inst::Kalimba:
      v = sine_turns(ph) * decay(ts / 0.55) + 0.15 * sine_turns(2 * ph) * decay(ts / 0.18) +
          0.06 * sine_turns(5.4 * ph) * decay(ts / 0.05);
      v *= ramp_in(t, 100);
      break;
    case Inst::Marimba:
      v = sine_turns(ph) * decay(ts / 0.32) + 0.2 * sine_turns(3.93 * ph) * decay(ts / 0.05);
      v *= ramp_in(t, 90);
      break;
    case Inst::Pluck:
      v = (sine_turns(ph) + 0.35 * sine_turns(2 * ph) * decay(ts / 0.15) +
           0.15 * sine_turns(3 * ph) * decay(ts / 0.07)) *
          decay(ts / 0.45) * ramp_in(t, 60);
      break;
    case Inst::Pad: {
      rel = ts < held ? 1.0 : decay((ts - held) / 0.25);
      double att = std::min(1.0, ts / 0.45);
      v = (0.55 * sine_turns(ph) + 0.4 * sine_turns(ph * 1.0035 + 0.3) +
           0.18 * sine_turns(2 * ph) + 0.07 * sine_turns(3 * ph)) *
          att * rel;
      break;
    }
    case Inst::Bass:
      rel = ts < held ? 1.0 : decay((ts - held) / 0.06);
      v = (sine_turns(ph) + 0.3 * sine_turns(2 * ph) + 0.08 * sine_turns(3 * ph)) *
          (0.55 + 0.45 * decay(ts / 0.25)) * rel * ramp_in(t, 220);
      break;
    case Inst::Flute: {
      rel = ts < held ? 1.0 : decay((ts - held) / 0.1);
      double att = std::min(1.0, ts / 0.06);
      // A gentle vibrato that grows in after the note has settled.
      double depth = std::clamp((ts - 0.2) / 0.3, 0.0, 1.0) * 0.004 * n.f * kSR / 5.0 / kTau;
      double p = ph + depth * sine_turns(5.0 * ts);
      v = (sine_turns(p) + 0.12 * sine_turns(2 * p) + 0.04 * sine_turns(3 * p)) * att * rel *
          (0.85 + 0.15 * decay(ts / 0.1));
      break;
    }
    case Inst::Perc: {
      const std::vector<float>& s = perc[n.perc];
      v = size_t(t) < s.size() ? s[size_t(t)] : 0.0f;
      break;
    }
  }
  return float(v * n.gain);
}

PercSet make_percussion() {
  PercSet p;
  {  // a soft, round kick
    std::vector<float>& k = p[kKick];
    k.resize(size_t(kSR * 0.25));
    double ph = 0;
    for (size_t i = 0; i < k.size(); ++i) {
      double t = double(i) / kSR;
      double f = 48 + 70 * std::exp(-t / 0.03);
      ph += f / kSR;
      k[i] = float(sine_turns(ph) * std::exp(-t / 0.09) * ramp_in(int64_t(i), 40));
    }
  }
  {  // a shaker: soft high noise, quick swell and fall
    std::vector<float>& s = p[kShaker];
    s.resize(size_t(kSR * 0.07));
    Noise n(5);
    double lp = 0, prev = 0, hp = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      double t = double(i) / kSR;
      double x = n.next();
      lp += 0.5 * (x - lp);
      hp = 0.9 * (hp + lp - prev);
      prev = lp;
      double env = t < 0.008 ? t / 0.008 : std::exp(-(t - 0.008) / 0.018);
      s[i] = float(hp * env * 0.6);
    }
  }
  {  // a rim: a woody click
    std::vector<float>& r = p[kRim];
    r.resize(size_t(kSR * 0.06));
    for (size_t i = 0; i < r.size(); ++i) {
      double t = double(i) / kSR;
      r[i] = float((sine_turns(1250 * t) * 0.7 + sine_turns(2900 * t) * 0.3) *
                   std::exp(-t / 0.012) * ramp_in(int64_t(i), 20));
    }
  }
  return p;
}

// A track: its notes, an index of which notes sound in each block, and the percussion.
struct Track {
  static constexpr int kBlock = 4096;
  std::vector<Note> notes;
  std::vector<std::vector<uint32_t>> blocks;
  std::shared_ptr<const PercSet> perc;
  int64_t length = 0;
  float master = 1;
  int64_t fade_out = 0;  // samples of fade at the very end

  void index() {
    length = 0;
    for (Note& n : notes) {
      n.end = n.start + (n.inst == Inst::Perc ? int64_t((*perc)[n.perc].size()) : n.len + tail_of(n.inst));
      length = std::max(length, n.end);
    }
    blocks.assign(size_t(length / kBlock + 1), {});
    for (uint32_t i = 0; i < notes.size(); ++i)
      for (int64_t b = notes[i].start / kBlock; b <= (notes[i].end - 1) / kBlock; ++b)
        blocks[size_t(b)].push_back(i);
  }

  void render(int64_t pos, float* out, int count) const {
    std::fill(out, out + count, 0.0f);
    int64_t endpos = pos + count;
    for (int64_t a = std::max<int64_t>(pos, 0); a < std::min(endpos, length);) {
      int64_t b = std::min({endpos, length, (a / kBlock + 1) * kBlock});
      for (uint32_t ni : blocks[size_t(a / kBlock)]) {
        const Note& n = notes[ni];
        int64_t s = std::max(a, n.start), e = std::min(b, n.end);
        for (int64_t p = s; p < e; ++p) out[p - pos] += voice(n, p - n.start, *perc);
      }
      a = b;
    }
    for (int64_t p = std::max<int64_t>(pos, 0); p < std::min(endpos, length); ++p) {
      float g = master;
      if (p > length - fade_out) g *= float(length - p) / float(fade_out);
      out[p - pos] *= g;
    }
  }
};

// ---- the composer ----

struct Style {
  int root;    // MIDI note of the key's tonic, bass octave + 24
  bool minor;
  double bpm;
  int beats;   // per bar
  Inst lead;
  float lead_gain;
  bool arp;    // broken chords on kalimba
  bool waltz;  // chords on beats 2 and 3 instead of a held pad
  int drums;   // 0 steady, 1 waltz, 2 laid back
  uint64_t seed;
  std::vector<int> prog_a, prog_b;  // chord degrees (0 = tonic), one per bar
  std::vector<std::pair<char, int>> form;  // sections: 'I'ntro, 'A', 'B', 'O'utro; bars
};

struct Composer {
  const Style& st;
  Track& tr;
  double beat_s;
  const int* scale;

  Composer(const Style& s, Track& t) : st(s), tr(t), beat_s(60.0 / s.bpm) {
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
    static const int minor[7] = {0, 2, 3, 5, 7, 8, 10};
    scale = s.minor ? minor : major;
  }

  int64_t at(double beats) const { return int64_t(std::llround(beats * beat_s * kSR)); }
  // MIDI note of a scale index (7 per octave) above the tonic.
  double midi(int idx) const {
    int o = idx >= 0 ? idx / 7 : -((-idx + 6) / 7);
    return st.root + 12 * o + scale[idx - 7 * o];
  }
  void note(Inst i, double m, double beat, double len_beats, float gain) {
    Note n;
    n.inst = i;
    n.start = at(beat);
    n.len = at(len_beats);
    n.f = note_hz(m) / kSR;
    n.gain = gain;
    tr.notes.push_back(n);
  }
  void hit(Perc p, double beat, float gain) {
    Note n;
    n.inst = Inst::Perc;
    n.perc = p;
    n.start = at(beat);
    n.gain = gain;
    tr.notes.push_back(n);
  }
  static bool chord_tone(int idx, int chord) {
    int d = ((idx - chord) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
  }

  struct MNote {
    double beat, len;
    int idx;  // scale index, or a rest when below -100
  };

  // A melody over `bars` bars of the given chords, in two-bar phrases.
  std::vector<MNote> melody(const std::vector<int>& chords, Dice& dice, bool cadence) {
    static const std::vector<std::vector<int>> four = {{2, 2, 2, 2}, {3, 1, 2, 2}, {2, 2, 4},
                                                       {1, 1, 2, 2, 2}, {4, 2, 2}, {2, 1, 1, 2, 2},
                                                       {3, 3, 2}};
    static const std::vector<std::vector<int>> four_end = {{2, 2, 4}, {4, 4}, {2, 6}, {3, 5}};
    static const std::vector<std::vector<int>> three = {{2, 2, 2}, {3, 1, 2}, {4, 2},
                                                        {2, 1, 1, 2}, {1, 1, 2, 2}};
    static const std::vector<std::vector<int>> three_end = {{2, 4}, {6}, {4, 2}};
    const auto& body = st.beats == 3 ? three : four;
    const auto& ends = st.beats == 3 ? three_end : four_end;
    std::vector<MNote> out;
    int cur = 7 + 2;  // start on the third above the tonic
    const int lo = 4, hi = 14;
    size_t bars = chords.size();
    for (size_t bar = 0; bar < bars; ++bar) {
      bool phrase_end = bar % 2 == 1;
      const std::vector<int>& pat =
          phrase_end ? ends[size_t(dice.below(int(ends.size())))]
                     : body[size_t(dice.below(int(body.size())))];
      int chord = chords[bar];
      double beat = double(bar) * st.beats;
      for (size_t k = 0; k < pat.size(); ++k) {
        double len = pat[k] / 2.0;
        bool strong = std::fmod(beat, 2.0) == 0.0;
        bool last = phrase_end && k + 1 == pat.size();
        if (k > 0 && !last && dice.chance(0.12)) {  // breathe now and then
          out.push_back({beat, len, -1000});
          beat += len;
          continue;
        }
        int step = dice.below(5) - 2;
        int want = std::clamp(cur + step, lo, hi);
        if (strong || last) {
          // Land on the nearest chord tone.
          int best = want;
          for (int d = 0; d < 4; ++d) {
            if (chord_tone(want + d, chord)) { best = want + d; break; }
            if (chord_tone(want - d, chord)) { best = want - d; break; }
          }
          want = best;
        } else {
          if (want == cur) want += dice.chance(0.5) ? 1 : -1;
          // Weak beats keep to the gentle five-note scale, unless on a chord tone.
          int deg = ((want % 7) + 7) % 7;
          bool avoid = st.minor ? (deg == 1 || deg == 5) : (deg == 3 || deg == 6);
          if (avoid && !chord_tone(want, chord)) want += (want > cur) ? 1 : -1;
        }
        want = std::clamp(want, lo, hi);
        if (last && cadence && bar + 1 == bars) want = 7;  // home
        out.push_back({beat, len, want});
        cur = want;
        beat += len;
      }
    }
    return out;
  }

  void play_melody(const std::vector<MNote>& m, double at_beat, float gain, int octave) {
    for (const MNote& n : m) {
      if (n.idx < -100) continue;
      double mm = midi(n.idx) + 12 * octave;
      note(st.lead, mm, at_beat + n.beat, n.len * 0.9, gain);
      // Two soft echoes, a dotted beat apart, give the tune some air.
      Inst echo_inst = st.lead == Inst::Flute ? Inst::Pluck : st.lead;
      note(echo_inst, mm, at_beat + n.beat + 1.5, n.len * 0.6, gain * 0.22f);
      note(echo_inst, mm, at_beat + n.beat + 3.0, n.len * 0.5, gain * 0.08f);
    }
  }

  void accompany(int chord, double b0, bool drums_on, bool last_bar, Dice& dice) {
    const int beats = st.beats;
    double bass_root = midi(chord) - 24;
    if (bass_root < 36) bass_root += 12;
    double fifth = midi(chord + 4) - 24;
    if (fifth < bass_root) fifth += 12;
    // Chord voicing in the middle register.
    double tones[3] = {midi(chord), midi(chord + 2), midi(chord + 4)};
    for (double& t : tones)
      while (t > st.root + 7) t -= 12;
    if (last_bar) {
      for (double t : tones) note(Inst::Pad, t, b0, beats * 1.5, 0.07f);
      note(Inst::Bass, bass_root, b0, beats * 1.2, 0.32f);
      return;
    }
    if (st.waltz) {
      note(Inst::Bass, bass_root, b0, 0.9, 0.34f);
      for (int b = 1; b < 3; ++b)
        for (double t : tones) note(Inst::Marimba, t, b0 + b, 0.5, 0.07f);
      for (double t : tones) note(Inst::Pad, t, b0, beats * 0.95, 0.035f);
    } else {
      for (double t : tones) note(Inst::Pad, t, b0, beats * 0.95, 0.05f);
      note(Inst::Bass, bass_root, b0, 1.4, 0.34f);
      note(Inst::Bass, fifth, b0 + 2, 0.9, 0.28f);
      if (dice.chance(0.4)) note(Inst::Bass, bass_root + 12, b0 + 3.5, 0.4, 0.2f);
    }
    if (st.arp) {
      const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
      for (int e = 0; e < beats * 2; ++e)
        note(Inst::Kalimba, tones[order[e % 8]] + 12, b0 + e * 0.5, 0.4,
             e % 2 == 0 ? 0.075f : 0.05f);
    }
    if (!drums_on) return;
    switch (st.drums) {
      case 0:
        hit(kKick, b0, 0.5f);
        hit(kKick, b0 + 2, 0.42f);
        hit(kRim, b0 + 1, 0.14f);
        hit(kRim, b0 + 3, 0.14f);
        for (int e = 0; e < 8; ++e) hit(kShaker, b0 + e * 0.5, e % 2 ? 0.16f : 0.09f);
        break;
      case 1:
        hit(kKick, b0, 0.45f);
        for (int e = 0; e < 6; ++e) hit(kShaker, b0 + e * 0.5, e % 2 ? 0.08f : 0.13f);
        hit(kRim, b0 + 2, 0.1f);
        break;
      default:
        hit(kKick, b0, 0.45f);
        hit(kKick, b0 + 1.5, 0.3f);
        hit(kRim, b0 + 2, 0.13f);
        for (int e = 0; e < 8; ++e) hit(kShaker, b0 + e * 0.5, e % 2 ? 0.1f : 0.05f);
        break;
    }
  }

  void compose() {
    Dice dice(st.seed);
    Dice mdice(st.seed * 31 + 7);
    std::vector<MNote> mel_a = melody(st.prog_a, mdice, false);
    std::vector<MNote> mel_b = melody(st.prog_b, mdice, false);
    std::vector<MNote> mel_end = melody(st.prog_a, mdice, true);
    int a_seen = 0, a_total = 0;
    for (const auto& s : st.form) a_total += s.first == 'A';
    double beat = 0;
    for (const auto& sec : st.form) {
      const std::vector<int>& prog = sec.first == 'B' ? st.prog_b : st.prog_a;
      int bars = sec.second;
      if (sec.first == 'A') {
        ++a_seen;
        // The last A keeps the opening's first phrases and comes home at its end.
        std::vector<MNote> m = mel_a;
        if (a_seen == a_total) {
          double cut = double(bars - 2) * st.beats;
          m.erase(std::remove_if(m.begin(), m.end(), [cut](const MNote& n) { return n.beat >= cut; }),
                  m.end());
          for (const MNote& n : mel_end)
            if (n.beat >= cut) m.push_back(n);
        }
        play_melody(m, beat, st.lead_gain, 0);
      } else if (sec.first == 'B') {
        play_melody(mel_b, beat, st.lead_gain * 0.9f, 0);
      }
      for (int bar = 0; bar < bars; ++bar) {
        int chord = sec.first == 'O' ? 0 : prog[size_t(bar) % prog.size()];
        bool last = sec.first == 'O' && bar == bars - 1;
        bool drums = sec.first == 'A' || sec.first == 'B' || (sec.first == 'I' && bar == bars - 1);
        accompany(chord, beat + bar * st.beats, drums, last, dice);
      }
      if (sec.first == 'O') note(st.lead == Inst::Flute ? Inst::Pluck : st.lead, midi(7),
                                 beat + (bars - 1) * st.beats, st.beats, st.lead_gain);
      beat += bars * st.beats;
    }
  }
};

std::unique_ptr<Track> make_track(const Style& st, std::shared_ptr<const PercSet> perc,
                                  float master) {
  auto tr = std::make_unique<Track>();
  tr->perc = std::move(perc);
  Composer(st, *tr).compose();
  std::sort(tr->notes.begin(), tr->notes.end(),
            [](const Note& a, const Note& b) { return a.start < b.start; });
  tr->index();
  tr->master = master;
  tr->fade_out = kSR / 2;
  return tr;
}

// ---- ambience: a breeze and birds, looping seamlessly ----

struct Ambience {
  static constexpr int64_t kLength = int64_t(kSR) * 24;  // a multiple of every noise grid
  struct Call {
    int64_t start;
    int kind;
    float gain;
  };
  std::vector<std::vector<float>> songs;
  std::vector<Call> calls;

  Ambience() {
    Dice d(20240611);
    // A few bird songs, each a run of quick chirps.
    for (int k = 0; k < 5; ++k) {
      int chirps = 2 + d.below(4);
      double base = 2600 + 900 * d.real();
      double gap = 0.05 + 0.05 * d.real();
      double clen = 0.04 + 0.05 * d.real();
      double sweep = (k % 2 ? -1 : 1) * (500 + 900 * d.real());
      std::vector<float> s(size_t((chirps * (clen + gap) + 0.05) * kSR), 0.0f);
      for (int c = 0; c < chirps; ++c) {
        double f0 = base * (1 + 0.06 * (d.real() - 0.5)), ph = 0;
        int64_t i0 = int64_t(c * (clen + gap) * kSR), n = int64_t(clen * kSR);
        for (int64_t i = 0; i < n && size_t(i0 + i) < s.size(); ++i) {
          double u = double(i) / double(n);
          double f = f0 + sweep * u + 300 * std::sin(u * kTau * 2);
          ph += f / kSR;
          double env = std::sin(u * kTau / 2);
          s[size_t(i0 + i)] +=
              float((sine_turns(ph) + 0.15 * sine_turns(2 * ph)) * env * env);
        }
      }
      songs.push_back(std::move(s));
    }
    // Spread the calls over the loop; each one may wrap past its end.
    double t = 0.4;
    while (t < 23.5) {
      calls.push_back({int64_t(t * kSR), d.below(5), float(0.05 + 0.07 * d.real())});
      t += 0.9 + 2.2 * d.real();
    }
  }

  float sample(int64_t p) const {
    // Breeze: two layers of smooth noise under slow gusts, all repeating with the loop.
    double u = double(p) / double(kLength);
    double gust = 0.55 + 0.25 * std::sin(kTau * 2 * u) + 0.15 * std::sin(kTau * 5 * u + 1.0);
    double breeze = 0.6 * value_noise(p, 24, 11, kLength / 24) +
                    0.4 * value_noise(p, 96, 12, kLength / 96) +
                    0.12 * value_noise(p, 6, 13, kLength / 6) * (0.5 + 0.5 * std::sin(kTau * 3 * u));
    float v = float(breeze * gust * 0.22);
    for (const Call& c : calls) {
      int64_t t = p - c.start;
      if (t < 0) t += kLength;
      const std::vector<float>& s = songs[size_t(c.kind)];
      if (size_t(t) < s.size()) v += s[size_t(t)] * c.gain;
    }
    return v;
  }

  void render(int64_t pos, float* out, int count) const {
    for (int i = 0; i < count; ++i) {
      int64_t p = (pos + i) % kLength;
      if (p < 0) p += kLength;
      out[i] = sample(p);
    }
  }
};

}  // namespace

void build_music(eng::Assets& a) {
  auto perc = std::make_shared<const PercSet>(make_percussion());
  using F = std::vector<std::pair<char, int>>;
  // music1: a bright morning in C major, kalimba tune, steady and easy.
  Style s1{60, false, 96, 4, Inst::Kalimba, 0.34f, false, false, 0, 101,
           {0, 4, 5, 3, 0, 4, 3, 0}, {5, 3, 0, 4, 5, 3, 1, 4},
           F{{'I', 2}, {'A', 8}, {'B', 8}, {'A', 8}, {'B', 8}, {'A', 8}, {'O', 2}}};
  // music2: an afternoon waltz in F major, a breathy flute over marimba chords.
  Style s2{65, false, 126, 3, Inst::Flute, 0.22f, false, true, 1, 202,
           {0, 3, 4, 0, 5, 1, 4, 0}, {3, 0, 5, 4, 3, 0, 1, 4},
           F{{'I', 4}, {'A', 16}, {'B', 16}, {'A', 16}, {'O', 4}}};
  // bgm: an unhurried evening in A minor, marimba tune over kalimba broken chords.
  Style s3{57, true, 80, 4, Inst::Marimba, 0.4f, true, false, 2, 303,
           {0, 5, 2, 6, 0, 5, 3, 4}, {5, 2, 3, 0, 5, 6, 3, 4},
           F{{'I', 2}, {'A', 8}, {'B', 8}, {'A', 8}, {'O', 2}}};
  const std::pair<const char*, const Style*> tracks[] = {{"music1", &s1}, {"music2", &s2}, {"bgm", &s3}};
  for (const auto& t : tracks) {
    std::shared_ptr<const Track> tr = make_track(*t.second, perc, 0.75f);
    eng::Sound s;
    s.name = t.first;
    s.length = tr->length;
    s.stream = [tr](int64_t pos, float* out, int count) { tr->render(pos, out, count); };
    a.add_sound(std::move(s));
  }
  auto amb = std::make_shared<const Ambience>();
  eng::Sound s;
  s.name = "ambience";
  s.length = Ambience::kLength;
  s.volume = 0.6;
  s.stream = [amb](int64_t pos, float* out, int count) { amb->render(pos, out, count); };
  a.add_sound(std::move(s));
}

}  // namespace art
