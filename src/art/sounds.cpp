// Every sound effect of the farm, synthesized at start-up, plus the music and the ambience
// (streams, see music.cpp). The character is soft and cosy: plucks, pops, wooden bars, coin
// clinks, little jingles. SOUNDS.md beside this file lists when each one plays.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "art/art.h"
#include "art/music.h"
#include "art/synth.h"

namespace art {

namespace {

using namespace synth;

// Scale steps as MIDI numbers.
constexpr double C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83;
constexpr double C6 = 84, D6 = 86, E6 = 88, G6 = 91, C4 = 60;

Tone tone(Wave w, double f0, double f1, double start, double len, Adsr env, double gain) {
  Tone t;
  t.wave = w;
  t.f0 = f0;
  t.f1 = f1;
  t.start = start;
  t.length = len;
  t.env = env;
  t.gain = gain;
  return t;
}

// ---- pops, clicks and plops ----

Buf clickpop1() {  // a soft bubble pop for every button
  Buf b = make(0.09);
  Tone t = tone(Wave::Sine, 1300, 420, 0, 0.05, {0.001, 0.04, 0, 0.02}, 0.9);
  t.slide_curve = 2.5;
  add(b, t);
  add_noise(b, 0, 0.006, 6000, 3000, 0.4, {0.0005, 0.005, 0, 0.002}, 11);
  return b;
}

Buf pickup() {  // lifting a plant: a quick rising pluck
  Buf b = make(0.16);
  add(b, tone(Wave::Triangle, note_hz(C5), note_hz(G5), 0, 0.08, {0.003, 0.08, 0, 0.05}, 0.7));
  add_kalimba(b, 0.03, note_hz(G5), 0.4, 0.05);
  return b;
}

// A drop into the box or onto the soil: low thud with a little woody knock.
Buf plop(double hi, double lo, double knock_hz, uint64_t seed) {
  Buf b = make(0.2);
  Tone t = tone(Wave::Sine, hi, lo, 0, 0.09, {0.002, 0.1, 0, 0.05}, 1.0);
  t.slide_curve = 2;
  add(b, t);
  add_noise(b, 0, 0.04, 1800, 300, 0.6, {0.001, 0.04, 0, 0.02}, seed);
  add_marimba(b, 0.002, knock_hz, 0.25, 0.03);
  lowpass(b, 2500);
  return b;
}

Buf plantplant() {  // a plant lands in its plot: soft earthy patter and a bright leaf pluck
  Buf b = make(0.45);
  add_noise(b, 0, 0.05, 1200, 400, 0.8, {0.002, 0.05, 0, 0.03}, 21);
  add_noise(b, 0.05, 0.03, 1500, 500, 0.4, {0.002, 0.03, 0, 0.02}, 22);
  add_kalimba(b, 0.02, note_hz(E6), 0.5, 0.12);
  add_kalimba(b, 0.09, note_hz(A5), 0.35, 0.14);
  return b;
}

Buf poof() {  // a plant sold vanishes in a puff
  Buf b = make(0.32);
  add_noise(b, 0, 0.22, 3500, 500, 1.0, {0.01, 0.2, 0.1, 0.08}, 31, 150);
  Tone t = tone(Wave::Sine, 380, 160, 0, 0.15, {0.004, 0.14, 0, 0.05}, 0.35);
  add(b, t);
  return b;
}

// ---- merges: wooden bars climbing ----

Buf merge(const std::vector<double>& notes, double step) {
  Buf b = make(step * double(notes.size()) + 0.32);
  double at = 0;
  for (double n : notes) {
    add_marimba(b, at, note_hz(n), 0.55, 0.16);
    at += step;
  }
  // A glint on top of the last bar.
  add_kalimba(b, at - step + 0.03, note_hz(notes.back() + 12), 0.2, 0.1);
  reverb(b, 1.0, 0.25);
  return b;
}

// ---- whooshes ----

Buf whoosh(double len, double c0, double c1, uint64_t seed) {
  Buf b = make(len + 0.1);
  add_noise(b, 0, len, c0, c1, 1.0, {len * 0.45, len * 0.5, 0.3, 0.08}, seed, 200);
  add_noise(b, 0.01, len, c0 * 0.8, c1 * 0.8, 0.6, {len * 0.5, len * 0.5, 0.2, 0.08}, seed + 1,
            200);
  return b;
}

// ---- money ----

Buf errorbuy() {  // not enough gold: two low, soft buzzes falling
  Buf b = make(0.36);
  Tone t = tone(Wave::Square, note_hz(52), 0, 0, 0.1, {0.006, 0.05, 0.6, 0.04}, 0.5);
  t.duty = 0.3;
  add(b, t);
  t.f0 = note_hz(48);
  t.start = 0.15;
  t.length = 0.12;
  add(b, t);
  lowpass(b, 900);
  lowpass(b, 1400);
  return b;
}

// A coin: a bright struck metal with inharmonic partials and a tiny tick.
void add_coin(Buf& b, double start, double hz, double gain) {
  add_bell(b, start, hz, gain, 0.09, {1.0, 2.76, 5.4}, {1.0, 0.5, 0.2});
  add_noise(b, start, 0.004, 8000, 6000, gain * 0.25, {0.0005, 0.004, 0, 0.002}, uint64_t(hz));
}

Buf scoin(double note) {
  Buf b = make(0.3);
  add_coin(b, 0, note_hz(note), 0.7);
  add_coin(b, 0.05, note_hz(note + 5), 0.35);
  return b;
}

Buf sale() {  // the till: two coins tumbling onto each other
  Buf b = make(0.42);
  add_coin(b, 0, note_hz(B5 + 12), 0.6);
  add_coin(b, 0.07, note_hz(E6 + 12), 0.5);
  add_coin(b, 0.13, note_hz(G6 + 5), 0.25);
  reverb(b, 0.8, 0.2);
  return b;
}

// Short cheerful arpeggio on kalimba with a soft triangle doubling.
Buf jingle(const std::vector<double>& notes, const std::vector<double>& times, double tail,
           double tau = 0.22) {
  double end = times.back() + tail;
  Buf b = make(end);
  for (size_t i = 0; i < notes.size() && i < times.size(); ++i) {
    add_kalimba(b, times[i], note_hz(notes[i]), 0.5, tau);
    add(b,
        tone(Wave::Triangle, note_hz(notes[i]), 0, times[i], 0.05, {0.004, 0.08, 0.0, 0.06}, 0.15));
  }
  reverb(b, 1.0, 0.3);
  return b;
}

Buf fanfare(double root) {  // a boss served or a crop unlocked: chord, then the octave
  Buf b = make(0.8);
  for (double n : {root, root + 4, root + 7}) {
    add_kalimba(b, 0, note_hz(n), 0.35, 0.25);
    add(b, tone(Wave::Triangle, note_hz(n), 0, 0, 0.18, {0.01, 0.1, 0.4, 0.15}, 0.1));
  }
  add_kalimba(b, 0.16, note_hz(root + 7), 0.4, 0.2);
  add_kalimba(b, 0.28, note_hz(root + 12), 0.6, 0.35);
  add(b, tone(Wave::Triangle, note_hz(root + 12), 0, 0.28, 0.3, {0.01, 0.2, 0.4, 0.2}, 0.12));
  reverb(b, 1.2, 0.35);
  return b;
}

Buf foodunlock() {  // a new crop: a climbing sparkle into a held chord
  Buf b = make(0.9);
  double notes[] = {C5, E5, G5, C6, E6, G6};
  for (int i = 0; i < 6; ++i) add_kalimba(b, 0.06 * i, note_hz(notes[i]), 0.4, 0.18);
  for (double n : {C5, E5, G5})
    add(b, tone(Wave::Sine, note_hz(n), 0, 0.36, 0.3, {0.05, 0.2, 0.5, 0.3}, 0.15));
  add_kalimba(b, 0.38, note_hz(C6 + 12), 0.2, 0.3);
  reverb(b, 1.3, 0.35);
  return b;
}

// ---- menus ----

Buf menu_open(double f0, double f1, Wave w) {  // a rising bloop
  Buf b = make(0.18);
  Tone t = tone(w, f0, f1, 0, 0.1, {0.004, 0.1, 0, 0.05}, 0.7);
  t.slide_curve = 0.7;
  add(b, t);
  lowpass(b, 3000);
  return b;
}

Buf menuclose1() {  // a soft falling pair
  Buf b = make(0.3);
  add_kalimba(b, 0, note_hz(A5), 0.5, 0.08);
  add_kalimba(b, 0.07, note_hz(E5), 0.5, 0.12);
  return b;
}

// ---- land ----

Buf buyland(double chime, uint64_t seed) {  // a spade in the soil, then a chime
  Buf b = make(0.5);
  add_noise(b, 0, 0.06, 2500, 600, 0.9, {0.002, 0.06, 0, 0.03}, seed);
  add_noise(b, 0.08, 0.05, 2000, 500, 0.6, {0.002, 0.05, 0, 0.03}, seed + 1);
  add(b, tone(Wave::Sine, 160, 70, 0, 0.08, {0.002, 0.08, 0, 0.04}, 0.5));
  add_kalimba(b, 0.12, note_hz(chime), 0.45, 0.14);
  add_kalimba(b, 0.12, note_hz(chime + 7), 0.2, 0.12);
  return b;
}

// ---- chest ----

Buf chestsound() {  // the chest offered: two knocks on wood and a glint
  Buf b = make(0.5);
  add_marimba(b, 0, note_hz(C4 + 7), 0.7, 0.05);
  add_marimba(b, 0.11, note_hz(C4 + 12), 0.7, 0.05);
  add_kalimba(b, 0.2, note_hz(E6), 0.4, 0.15);
  reverb(b, 0.9, 0.2);
  return b;
}

Buf chestunlock() {  // a latch: click-clack
  Buf b = make(0.2);
  add_noise(b, 0, 0.008, 7000, 4000, 0.7, {0.0005, 0.008, 0, 0.003}, 71, 1500);
  add_bell(b, 0, 2100, 0.3, 0.02, {1.0, 2.3}, {1.0, 0.5});
  add_noise(b, 0.07, 0.01, 5000, 3000, 0.8, {0.0005, 0.01, 0, 0.003}, 72, 1000);
  add_bell(b, 0.07, 1500, 0.35, 0.03, {1.0, 2.3}, {1.0, 0.5});
  return b;
}

Buf chestopen() {  // the lid lifts: a creaky slide and a shimmer of gold
  Buf b = make(0.8);
  Tone creak = tone(Wave::Saw, 140, 210, 0, 0.2, {0.03, 0.1, 0.5, 0.06}, 0.15);
  creak.vibrato = 0.05;
  creak.vib_rate = 30;
  add(b, creak);
  lowpass(b, 1200);
  for (int i = 0; i < 7; ++i) add_coin(b, 0.18 + 0.055 * i, note_hz(G6 + (i % 3) * 2 + i), 0.3);
  add_kalimba(b, 0.2, note_hz(C6), 0.4, 0.3);
  reverb(b, 1.2, 0.35);
  return b;
}

// ---- daily spin ----

Buf spintick() {
  Buf b = make(0.04);
  add_bell(b, 0, 2400, 0.7, 0.006, {1.0, 1.6}, {1.0, 0.4});
  add_noise(b, 0, 0.003, 8000, 5000, 0.4, {0.0003, 0.003, 0, 0.001}, 81);
  return b;
}

Buf spinstart() {  // the wheel is given a shove: a rising whirr
  Buf b = make(0.55);
  Tone t = tone(Wave::Saw, 110, 330, 0, 0.42, {0.03, 0.3, 0.5, 0.1}, 0.3);
  t.vibrato = 0.03;
  t.vib_rate = 18;
  add(b, t);
  lowpass(b, 1500);
  add_noise(b, 0, 0.42, 800, 3000, 0.4, {0.05, 0.3, 0.4, 0.1}, 82, 300);
  return b;
}

// ---- registration ----

struct Effect {
  const char* name;
  double volume;  // the sound's own loudness; some are started several times at once
  std::function<Buf()> make;
};

}  // namespace

void build_sounds(eng::Assets& a) {
  const Effect effects[] = {
      {"clickpop1", 0.6, clickpop1},
      {"pickup", 0.8, pickup},
      {"plantplant", 0.8, plantplant},
      // The drop sounds: food landing in the basket box (box1 also when a plant lands).
      {"box1", 0.6, [] { return plop(240, 85, 520, 41); }},
      {"box2", 0.6, [] { return plop(300, 110, 660, 42); }},
      {"Poof", 0.6, poof},
      {"merge2", 0.8,
       [] {
         return merge({G5, D6}, 0.07);
       }},
      {"merge3", 0.8,
       [] {
         return merge({C5, E5, G5}, 0.06);
       }},
      {"transition1", 0.5, [] { return whoosh(0.28, 2500, 600, 51); }},
      {"transition3", 0.5, [] { return whoosh(0.4, 500, 3000, 52); }},
      {"errorbuy", 0.45, errorbuy},
      {"sale", 0.7, sale},
      {"scoin1", 0.6, [] { return scoin(G6); }},
      {"scoin2", 0.6, [] { return scoin(G6 + 2); }},
      {"scoin3", 0.6, [] { return scoin(G6 + 4); }},
      {"scoin4", 0.6, [] { return scoin(G6 + 7); }},
      // The two sale jingles, one chosen at random per sale.
      {"purchase2", 0.7,
       [] {
         return jingle({C5, E5, G5, C6}, {0, 0.06, 0.12, 0.2}, 0.34);
       }},
      {"purchase3", 0.7,
       [] {
         return jingle({G5, B5, D6, G6}, {0, 0.07, 0.14, 0.22}, 0.34);
       }},
      {"bosssound2", 0.8, [] { return fanfare(F5); }},
      {"boss_sold", 0.8, [] { return fanfare(D5); }},
      {"foodunlock", 0.8, foodunlock},
      // The two menu-opening sounds; each is started twice at once, hence the half loudness.
      {"landbuyopen", 0.35, [] { return menu_open(330, 780, Wave::Sine); }},
      {"plantsellopen", 0.35, [] { return menu_open(390, 880, Wave::Triangle); }},
      {"menuclose1", 0.8, menuclose1},
      {"buyland1", 0.7, [] { return buyland(D6, 61); }},
      {"buyland2", 0.7, [] { return buyland(C6, 63); }},
      {"chestsound", 0.8, chestsound},
      {"chestunlock", 0.35, chestunlock},  // started twice at once
      {"chestopen", 0.7, chestopen},
      {"SpinTick", 0.5, spintick},
      {"SpinStart", 0.18, spinstart},  // started four times at once
      // Started together twice each when a prize is won.
      {"prize1", 0.3,
       [] {
         return jingle({C5, E5, G5, C6, E6}, {0, 0.05, 0.1, 0.15, 0.2}, 0.4);
       }},
      {"prize2", 0.3,
       [] {
         return jingle({G5, C6, E6, G6}, {0.02, 0.08, 0.14, 0.24}, 0.42, 0.26);
       }},
  };
  for (const Effect& e : effects) {
    Buf b = e.make();
    finish(b, 0.9);
    eng::Sound s;
    s.name = e.name;
    s.samples = upsample(b);
    s.length = int64_t(s.samples.size());
    s.volume = e.volume;
    a.add_sound(std::move(s));
  }
  build_music(a);
}

}  // namespace art
