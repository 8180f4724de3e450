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

inline float ramp_in(int64_t t, int64_t n) {
  return t >= n ? 1.0f : float(t) / float(n);
}

// An instrument: a few sine partials, each fading from 1 towards `floor` with time constant
// `tau` (0 = steady); a linear attack; after the held length either a release or, for struck
// instruments, the natural ring; and a tail after which the note is gone.
struct Partial {
  double ratio, level, tau, floor, phase;
};
struct Instrument {
  std::vector<Partial> parts;
  double attack_s;
  double release_tau;  // 0: rings on through the tail
  double tail_s;
  bool vibrato;
  // Worked out once: per-sample decay factors of the partials and of the release.
  std::vector<double> k;
  double kr = 1;
  int64_t attack = 1, tail = 0;
  void prepare() {
    k.clear();
    for (const Partial& p : parts) k.push_back(p.tau > 0 ? std::exp(-1.0 / (p.tau * kSR)) : 1.0);
    kr = release_tau > 0 ? std::exp(-1.0 / (release_tau * kSR)) : 1.0;
    attack = std::max<int64_t>(1, std::llround(attack_s * kSR));
    tail = std::llround(tail_s * kSR);
  }
};

struct Instruments {
  Instrument by[6];
  void set(Inst i, std::vector<Partial> parts, double attack, double release, double tail,
           bool vibrato) {
    Instrument& in = by[int(i)];
    in.parts = std::move(parts);
    in.attack_s = attack;
    in.release_tau = release;
    in.tail_s = tail;
    in.vibrato = vibrato;
  }
  Instruments() {
    set(Inst::Kalimba, {{1, 1, 0.55, 0, 0}, {2, 0.15, 0.18, 0, 0}, {5.4, 0.06, 0.05, 0, 0}}, 0.0023,
        0, 2.2, false);
    set(Inst::Marimba, {{1, 1, 0.32, 0, 0}, {3.93, 0.2, 0.05, 0, 0}}, 0.002, 0, 1.6, false);
    set(Inst::Pad,
        {{1, 0.55, 0, 0, 0}, {1.0035, 0.4, 0, 0, 0.3}, {2, 0.18, 0, 0, 0}, {3, 0.07, 0, 0, 0}},
        0.45, 0.25, 2.0, false);
    set(Inst::Bass, {{1, 1, 0.25, 0.55, 0}, {2, 0.3, 0.25, 0.55, 0}, {3, 0.08, 0.25, 0.55, 0}},
        0.005, 0.06, 0.5, false);
    set(Inst::Flute, {{1, 1, 0.1, 0.85, 0}, {2, 0.12, 0.1, 0.85, 0}, {3, 0.04, 0.1, 0.85, 0}}, 0.06,
        0.1, 0.8, true);
    set(Inst::Pluck, {{1, 1, 0.45, 0, 0}, {2, 0.35, 0.1125, 0, 0}, {3, 0.15, 0.06, 0, 0}}, 0.0014,
        0, 2.0, false);
    for (Instrument& i : by) i.prepare();
  }
};

const Instruments& instruments() {
  static const Instruments ins;
  return ins;
}

// Adds samples [t0, t0 + m) of a note (t counted from the note's start) into `out`. Each
// partial is a rotating phasor started exactly from t0, so the result depends only on t0.
void render_note(const Note& n, int64_t t0, int m, float* out, const PercSet& perc) {
  if (n.inst == Inst::Perc) {
    const std::vector<float>& s = perc[n.perc];
    for (int i = 0; i < m; ++i) {
      size_t t = size_t(t0 + i);
      if (t < s.size()) out[i] += s[t] * n.gain;
    }
    return;
  }
  const Instrument& ins = instruments().by[int(n.inst)];
  constexpr int kChunkMax = 256;
  float env[kChunkMax];
  // The note-wide envelope: attack, release, and a fade over the last tenth of the tail.
  {
    int64_t held = n.len, end = n.len + ins.tail, fade = std::max<int64_t>(1, ins.tail / 10);
    double rel = 1;
    if (ins.release_tau > 0 && t0 > held) rel = decay(double(t0 - held) / (ins.release_tau * kSR));
    for (int i = 0; i < m; ++i) {
      int64_t t = t0 + i;
      double e = ramp_in(t, ins.attack) * rel * n.gain;
      if (t > end - fade) e *= double(std::max<int64_t>(0, end - t)) / double(fade);
      env[i] = float(e);
      if (t >= held) rel *= ins.kr;
    }
  }
  // A vibrato that grows in after the note has settled, as a phase offset of every partial.
  float vs[kChunkMax], vc[kChunkMax];
  if (ins.vibrato) {
    for (int i = 0; i < m; ++i) {
      double ts = double(t0 + i) / kSR;
      double depth = std::clamp((ts - 0.2) / 0.3, 0.0, 1.0) * 0.004 * n.f * kSR / 5.0 / kTau;
      double off = depth * sine_turns(5.0 * ts);
      vs[i] = sine_turns(off);
      vc[i] = sine_turns(off + 0.25);
    }
  }
  for (size_t p = 0; p < ins.parts.size(); ++p) {
    const Partial& pa = ins.parts[p];
    double fr = n.f * pa.ratio;
    if (fr >= 0.5) continue;
    double ph = wrap01(fr * double(t0) + pa.phase);
    double re = sine_turns(ph + 0.25), im = sine_turns(ph);
    double cw = std::cos(kTau * fr), sw = std::sin(kTau * fr);
    double d = pa.tau > 0 ? decay(double(t0) / (pa.tau * kSR)) : 1.0;
    double k = ins.k[p], fl = pa.floor, lv = pa.level;
    int harmonic = int(std::lround(pa.ratio));
    for (int i = 0; i < m; ++i) {
      double v = im;
      if (ins.vibrato) {
        // sin(a + h x) from the phasor and the offset's sine and cosine (h = 1, 2 or 3).
        double s1 = vs[i], c1 = vc[i], sh = s1, ch = c1;
        for (int h = 1; h < harmonic; ++h) {
          double s2 = sh * c1 + ch * s1;
          ch = ch * c1 - sh * s1;
          sh = s2;
        }
        v = im * ch + re * sh;
      }
      out[i] += float(v * lv * (fl + (1 - fl) * d) * env[i]);
      d *= k;
      double r2 = re * cw - im * sw;
      im = re * sw + im * cw;
      re = r2;
    }
  }
}

PercSet make_percussion() {
  PercSet p;
  {  // a soft, round kick
    std::vector<float>& k = p[kKick];
    k.resize(size_t(kSR * 0.25));
    double ph = 0;
    for (size_t i = 0; i < k.size(); ++i) {
      double t = double(i) / kSR;
      double f = 48 + 70 * decay(t / 0.03);
      ph += f / kSR;
      k[i] = float(sine_turns(ph) * decay(t / 0.09) * ramp_in(int64_t(i), 40));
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
      double env = t < 0.008 ? t / 0.008 : decay((t - 0.008) / 0.018);
      s[i] = float(hp * env * 0.6);
    }
  }
  {  // a rim: a woody click
    std::vector<float>& r = p[kRim];
    r.resize(size_t(kSR * 0.06));
    for (size_t i = 0; i < r.size(); ++i) {
      double t = double(i) / kSR;
      r[i] = float((sine_turns(1250 * t) * 0.7 + sine_turns(2900 * t) * 0.3) * decay(t / 0.012) *
                   ramp_in(int64_t(i), 20));
    }
  }
  return p;
}

// A track: its notes, an index of which notes sound in each block, and the percussion.
struct Track {
  static constexpr int kBlock = 4096;
  std::vector<Note> notes;
  std::vector<uint32_t> block_start, block_notes;
  std::shared_ptr<const PercSet> perc;
  int64_t length = 0;
  float master = 1;
  int64_t fade_out = 0;  // samples of fade at the very end

  void index() {
    length = 0;
    for (Note& n : notes) {
      n.end = n.start + (n.inst == Inst::Perc ? int64_t((*perc)[n.perc].size())
                                              : n.len + instruments().by[int(n.inst)].tail);
      length = std::max(length, n.end);
    }
    // Which notes sound in each block, as one flat list with a start offset per block.
    size_t nb = size_t(length / kBlock + 1);
    block_start.assign(nb + 1, 0);
    for (const Note& n : notes)
      for (int64_t b = n.start / kBlock; b <= (n.end - 1) / kBlock; ++b)
        ++block_start[size_t(b) + 1];
    for (size_t b = 0; b < nb; ++b) block_start[b + 1] += block_start[b];
    block_notes.assign(block_start[nb], 0);
    std::vector<uint32_t> fill(block_start.begin(), block_start.end() - 1);
    for (uint32_t i = 0; i < notes.size(); ++i)
      for (int64_t b = notes[i].start / kBlock; b <= (notes[i].end - 1) / kBlock; ++b)
        block_notes[fill[size_t(b)]++] = i;
  }

  // Samples are made in whole chunks aligned to the track's start, so the same position
  // always comes out of the same arithmetic, however the caller slices its requests.
  static constexpr int kChunk = 128;
  // The last chunk made, kept for the next request. Streams are only read by the mixer while
  // it mixes a frame, on one thread, so this needs no lock.
  mutable int64_t cached_chunk_ = -1;
  mutable float cache_[kChunk];

  void make_chunk(int64_t c, float* buf) const {
    std::fill(buf, buf + kChunk, 0.0f);
    int64_t c0 = c * kChunk, c1 = c0 + kChunk;
    size_t b = size_t(c0 / kBlock);
    for (uint32_t k = block_start[b]; k < block_start[b + 1]; ++k) {
      const Note& n = notes[block_notes[k]];
      int64_t s = std::max(c0, n.start), e = std::min(c1, n.end);
      if (s < e) render_note(n, s - n.start, int(e - s), buf + (s - c0), *perc);
    }
    for (int64_t p = c0; p < c1; ++p) {
      float g = master;
      if (p >= length)
        g = 0;
      else if (p > length - fade_out)
        g *= float(length - p) / float(fade_out);
      buf[p - c0] *= g;
    }
  }

  void render(int64_t pos, float* out, int count) const {
    std::fill(out, out + count, 0.0f);
    int64_t from = std::max<int64_t>(pos, 0), to = std::min(pos + count, length);
    for (int64_t p = from; p < to;) {
      int64_t c = p / kChunk;
      int64_t c0 = c * kChunk;
      int64_t e = std::min(to, c0 + kChunk);
      if (p == c0 && e == c0 + kChunk && c != cached_chunk_) {
        make_chunk(c, out + (p - pos));  // a whole chunk goes straight out
      } else {
        if (c != cached_chunk_) {
          make_chunk(c, cache_);
          cached_chunk_ = c;
        }
        std::copy(cache_ + (p - c0), cache_ + (e - c0), out + (p - pos));
      }
      p = e;
    }
  }
};

// ---- the composer ----

struct Style {
  int root;  // MIDI note of the key's tonic, bass octave + 24
  bool minor;
  double bpm;
  int beats;  // per bar
  Inst lead;
  float lead_gain;
  bool arp;    // broken chords on kalimba
  bool waltz;  // chords on beats 2 and 3 instead of a held pad
  int drums;   // 0 steady, 1 waltz, 2 laid back
  uint64_t seed;
  std::vector<int> prog_a, prog_b;         // chord degrees (0 = tonic), one per bar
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
    static const std::vector<std::vector<int>> four = {
        {2, 2, 2, 2}, {3, 1, 2, 2},    {2, 2, 4}, {1, 1, 2, 2, 2},
        {4, 2, 2},    {2, 1, 1, 2, 2}, {3, 3, 2}};
    static const std::vector<std::vector<int>> four_end = {{2, 2, 4}, {4, 4}, {2, 6}, {3, 5}};
    static const std::vector<std::vector<int>> three = {
        {2, 2, 2}, {3, 1, 2}, {4, 2}, {2, 1, 1, 2}, {1, 1, 2, 2}};
    static const std::vector<std::vector<int>> three_end = {{2, 4}, {6}, {4, 2}};
    const auto& body = st.beats == 3 ? three : four;
    const auto& ends = st.beats == 3 ? three_end : four_end;
    std::vector<MNote> out;
    int cur = 7 + 2;  // start on the third above the tonic
    const int lo = 4, hi = 14;
    size_t bars = chords.size();
    for (size_t bar = 0; bar < bars; ++bar) {
      bool phrase_end = bar % 2 == 1;
      const std::vector<int>& pat = phrase_end ? ends[size_t(dice.below(int(ends.size())))]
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
            if (chord_tone(want + d, chord)) {
              best = want + d;
              break;
            }
            if (chord_tone(want - d, chord)) {
              best = want - d;
              break;
            }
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
          m.erase(
              std::remove_if(m.begin(), m.end(), [cut](const MNote& n) { return n.beat >= cut; }),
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
      if (sec.first == 'O')
        note(st.lead == Inst::Flute ? Inst::Pluck : st.lead, midi(7), beat + (bars - 1) * st.beats,
             st.beats, st.lead_gain);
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
      // Made at the effects' rate: birdsong has no detail above it worth the time.
      Buf s = make(chirps * (clen + gap) + 0.05);
      for (int c = 0; c < chirps; ++c) {
        double f0 = base * (1 + 0.06 * (d.real() - 0.5)), ph = 0;
        int64_t i0 = int64_t(c * (clen + gap) * synth::kRate), n = int64_t(clen * synth::kRate);
        for (int64_t i = 0; i < n && size_t(i0 + i) < s.size(); ++i) {
          double u = double(i) / double(n);
          double f = f0 + sweep * u + 300 * sine_turns(u * 2);
          ph += f / synth::kRate;
          double env = sine_turns(u / 2);
          s[size_t(i0 + i)] += float((sine_turns(ph) + 0.15 * sine_turns(2 * ph)) * env * env);
        }
      }
      songs.push_back(upsample(s));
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
    double gust = 0.55 + 0.25 * sine_turns(2 * u) + 0.15 * sine_turns(5 * u + 0.16);
    double breeze = 0.6 * value_noise(p, 24, 11, kLength / 24) +
                    0.4 * value_noise(p, 96, 12, kLength / 96) +
                    0.12 * value_noise(p, 6, 13, kLength / 6) * (0.5 + 0.5 * sine_turns(3 * u));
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
  Style s1{60,
           false,
           96,
           4,
           Inst::Kalimba,
           0.34f,
           false,
           false,
           0,
           101,
           {0, 4, 5, 3, 0, 4, 3, 0},
           {5, 3, 0, 4, 5, 3, 1, 4},
           F{{'I', 2}, {'A', 8}, {'B', 8}, {'A', 8}, {'B', 8}, {'A', 8}, {'O', 2}}};
  // music2: an afternoon waltz in F major, a breathy flute over marimba chords.
  Style s2{65,
           false,
           126,
           3,
           Inst::Flute,
           0.22f,
           false,
           true,
           1,
           202,
           {0, 3, 4, 0, 5, 1, 4, 0},
           {3, 0, 5, 4, 3, 0, 1, 4},
           F{{'I', 4}, {'A', 16}, {'B', 16}, {'A', 16}, {'O', 4}}};
  // bgm: an unhurried evening in A minor, marimba tune over kalimba broken chords.
  Style s3{57,
           true,
           80,
           4,
           Inst::Marimba,
           0.4f,
           true,
           false,
           2,
           303,
           {0, 5, 2, 6, 0, 5, 3, 4},
           {5, 2, 3, 0, 5, 6, 3, 4},
           F{{'I', 2}, {'A', 8}, {'B', 8}, {'A', 8}, {'O', 2}}};
  // Masters even out the tracks' loudness (the waltz is sparser) and leave headroom.
  struct Entry {
    const char* name;
    const Style* style;
    float master;
  };
  const Entry tracks[] = {{"music1", &s1, 0.62f}, {"music2", &s2, 0.78f}, {"bgm", &s3, 0.65f}};
  for (const Entry& t : tracks) {
    std::shared_ptr<const Track> tr = make_track(*t.style, perc, t.master);
    eng::Sound s;
    s.name = t.name;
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
