/*
 * Checks the synthesized sounds that art::build_sounds puts into an asset registry. The suite
 * builds one registry before its first test and the tests share it, reading sounds through get()
 * and cutting stretches out of streamed ones with take(). Effects are judged on their stored
 * samples, while music and ambience have to be asked for samples by position. The last test runs a
 * stream through the mixer frame by frame to see when it stops.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "art/art.h"
#include "engine/assets.h"
#include "engine/audio/mixer.h"

namespace {

using eng::Assets;
using eng::kSampleRate;
using eng::Sound;

// Every effect the game plays, and the streams.
const char* const kEffects[] = {
    "clickpop1",  "pickup",    "plantplant",  "box1",        "box2",          "Poof",
    "merge2",     "merge3",    "transition1", "transition3", "errorbuy",      "sale",
    "scoin1",     "scoin2",    "scoin3",      "scoin4",      "purchase2",     "purchase3",
    "bosssound2", "boss_sold", "foodunlock",  "landbuyopen", "plantsellopen", "menuclose1",
    "buyland1",   "buyland2",  "chestsound",  "chestunlock", "chestopen",     "SpinTick",
    "SpinStart",  "prize1",    "prize2"};
const char* const kMusic[] = {"music1", "music2", "bgm"};

class Sounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    assets_ = new Assets;
    art::build_sounds(*assets_);
  }
  static void TearDownTestSuite() {
    delete assets_;
    assets_ = nullptr;
  }
  // A value-returning function cannot use ASSERT, so a missing sound is recorded as a failure and
  // an empty Sound stands in for it. That spares callers a null check. The reference to a found
  // sound points into the shared registry.
  static const Sound& get(const char* name) {
    const Sound* s = assets_->sound_data(assets_->sound(name));
    EXPECT_NE(s, nullptr) << name;
    static const Sound none;
    return s ? *s : none;
  }
  static std::vector<float> take(const Sound& s, int64_t pos, int count) {
    // The filler lies far outside the valid range of -1 to 1, so a sample the stream leaves
    // unwritten fails the range checks instead of passing as silence.
    std::vector<float> v(size_t(count), 123.0f);
    s.stream(pos, v.data(), count);
    return v;
  }
  static Assets* assets_;
};
Assets* Sounds::assets_ = nullptr;

double peak(const std::vector<float>& v) {
  double m = 0;
  // fmax ignores a NaN operand, so a broken sample would not show up in the peak; finiteness needs
  // its own check.
  for (float x : v) m = std::fmax(m, std::fabs(x));
  return m;
}
double rms(const std::vector<float>& v) {
  double s = 0;
  for (float x : v) s += double(x) * x;
  return v.empty() ? 0 : std::sqrt(s / double(v.size()));
}

TEST_F(Sounds, EveryEffectIsShortAudibleAndClean) {
  for (const char* name : kEffects) {
    SCOPED_TRACE(name);
    const Sound& s = get(name);
    ASSERT_FALSE(s.samples.empty());
    EXPECT_FALSE(bool(s.stream));
    EXPECT_EQ(s.length, int64_t(s.samples.size()));
    EXPECT_LT(s.length, kSampleRate * 6 / 5);  // a little over a second at most
    EXPECT_GT(s.volume, 0.0);
    EXPECT_LE(s.volume, 1.0);
    for (float x : s.samples) {
      // ASSERT leaves the test at the first bad sample, which avoids thousands of repeated
      // failures but also leaves the later effects unchecked.
      ASSERT_TRUE(std::isfinite(x));
      ASSERT_LE(std::fabs(x), 1.0f);
    }
    EXPECT_GT(peak(s.samples), 0.5);
    // Starts and ends near silence, so it never clicks in or out.
    EXPECT_LT(std::fabs(s.samples.front()), 0.05f);
    EXPECT_LT(std::fabs(s.samples.back()), 0.01f);
  }
}

// Zero crossings per second of the first 60 ms: a rough pitch.
double crossings(const std::vector<float>& v) {
  int n = 0;
  size_t len = std::min(v.size(), size_t(kSampleRate * 6 / 100));
  // Adds one for each change of sign, with zero counted as positive. A plain tone crosses twice
  // per cycle, so 440 Hz gives about 880.
  for (size_t i = 1; i < len; ++i) n += (v[i - 1] < 0) != (v[i] < 0);
  return n / (double(len) / kSampleRate);
}

TEST_F(Sounds, CoinClinksRiseInPitch) {
  double prev = 0;
  for (const char* name : {"scoin1", "scoin2", "scoin3", "scoin4"}) {
    double c = crossings(get(name).samples);
    // Each clink must beat the one before by more than 5%: after 1000 crossings the next needs
    // over 1050. The first only has to be above zero.
    EXPECT_GT(c, prev * 1.05) << name;
    prev = c;
  }
}

TEST_F(Sounds, PairedSoundsDiffer) {
  // The game picks one of each pair at random, so they must not be the same sound.
  const std::pair<const char*, const char*> pairs[] = {{"box1", "box2"},
                                                       {"purchase2", "purchase3"},
                                                       {"landbuyopen", "plantsellopen"},
                                                       {"prize1", "prize2"},
                                                       {"merge2", "merge3"}};
  for (const auto& p : pairs) EXPECT_NE(get(p.first).samples, get(p.second).samples) << p.first;
}

TEST_F(Sounds, MusicTracksAreStreamsOfAMinuteOrTwo) {
  std::vector<std::vector<float>> middles;
  for (const char* name : kMusic) {
    SCOPED_TRACE(name);
    const Sound& s = get(name);
    ASSERT_TRUE(bool(s.stream));
    EXPECT_TRUE(s.samples.empty());
    EXPECT_GE(s.length, int64_t(kSampleRate) * 60);
    EXPECT_LE(s.length, int64_t(kSampleRate) * 120);
    // Sound all the way through, within range: a quarter second every seven seconds.
    for (int64_t p = kSampleRate; p + kSampleRate / 4 < s.length - kSampleRate * 2;
         p += kSampleRate * 7) {
      // For a track of exactly 60 seconds the windows start at 1, 8, 15 and so on up to 57
      // seconds, nine in all.
      std::vector<float> v = take(s, p, kSampleRate / 4);
      for (float x : v) ASSERT_TRUE(std::isfinite(x) && std::fabs(x) <= 1.0f) << p;
      EXPECT_GT(rms(v), 0.01) << p;
    }
    middles.push_back(take(s, s.length / 2, 4096));
    // The end fades out, and nothing plays past it.
    std::vector<float> tail = take(s, s.length - 64, 128);
    // The first 64 samples are the track's last and may still be faintly audible; the other 64 lie
    // past the end, where the stream must itself write silence.
    for (int i = 0; i < 128; ++i) EXPECT_LT(std::fabs(tail[size_t(i)]), i < 64 ? 0.01f : 1e-9f);
  }
  EXPECT_NE(middles[0], middles[1]);
  EXPECT_NE(middles[1], middles[2]);
  EXPECT_NE(middles[0], middles[2]);
}

TEST_F(Sounds, StreamsGiveTheSameSamplesForTheSamePosition) {
  for (const char* name : {"music1", "music2", "bgm", "ambience"}) {
    SCOPED_TRACE(name);
    const Sound& s = get(name);
    const int64_t at = 12 * kSampleRate + 77;  // mid-track, off any block edge
    std::vector<float> whole = take(s, at, 2000);
    // Sliced differently, after jumping elsewhere in between: the same samples.
    std::vector<float> pieces;
    take(s, 3 * kSampleRate, 500);
    // The slices add up to 2000, the length of whole, and pieces.size() gives each one's offset:
    // 0, 7, 742, 743 and 1043.
    for (int n : {7, 735, 1, 300, 957}) {
      std::vector<float> part = take(s, at + int64_t(pieces.size()), n);
      pieces.insert(pieces.end(), part.begin(), part.end());
      take(s, 40 * kSampleRate + n, 129);
    }
    EXPECT_EQ(whole, pieces);
    // Without this, two silent buffers would match and prove nothing.
    EXPECT_GT(peak(whole), 0.0);
  }
  // A second build synthesizes exactly the same music.
  Assets again;
  art::build_sounds(again);
  for (const char* name : {"music1", "music2", "bgm", "ambience"}) {
    const Sound* s = again.sound_data(again.sound(name));
    ASSERT_NE(s, nullptr);
    std::vector<float> v(1000);
    s->stream(20 * kSampleRate, v.data(), 1000);
    EXPECT_EQ(v, take(get(name), 20 * kSampleRate, 1000)) << name;
  }
}

TEST_F(Sounds, AmbienceLoopsSeamlessly) {
  const Sound& s = get("ambience");
  ASSERT_TRUE(bool(s.stream));
  EXPECT_GE(s.length, int64_t(kSampleRate) * 10);
  EXPECT_GT(s.volume, 0.0);
  // Across the loop point the wave moves no more than it does from sample to sample nearby.
  std::vector<float> end = take(s, s.length - 2000, 2000);
  std::vector<float> start = take(s, 0, 2000);
  // The largest jump between neighbours on either side of the loop point becomes the limit for the
  // jump across it.
  double step = 0;
  for (size_t i = 1; i < end.size(); ++i) step = std::fmax(step, std::fabs(end[i] - end[i - 1]));
  for (size_t i = 1; i < start.size(); ++i)
    step = std::fmax(step, std::fabs(start[i] - start[i - 1]));
  EXPECT_LE(std::fabs(start.front() - end.back()), step);
  EXPECT_GT(rms(start), 0.005);
  // Past the end it simply goes round again.
  EXPECT_EQ(take(s, s.length + 500, 300), take(s, 500, 300));
  for (float x : take(s, 5 * kSampleRate, 20000)) ASSERT_LE(std::fabs(x), 1.0f);
}

TEST_F(Sounds, MixerPlaysAStreamThroughToItsEnd) {
  eng::Mixer m(*assets_);
  eng::SoundId id = assets_->sound("bgm");
  m.set_volume(id, 0.5);
  m.play(id, false);
  m.advance_frame(60, true);
  std::vector<float> out(735);
  EXPECT_EQ(m.pull(out.data(), 735), 735);
  const Sound& s = get("bgm");
  // Rounds up to whole frames of 735 samples: 1470 samples make 2 frames, 1471 make 3.
  int64_t frames = (s.length + 734) / 735;
  // With the frame advanced above, this makes frames - 1 in total, just short of the end. The two
  // further calls below go one frame beyond it.
  for (int64_t f = 1; f < frames - 1; ++f) m.advance_frame(60, false);
  EXPECT_TRUE(m.is_playing(id));
  m.advance_frame(60, false);
  m.advance_frame(60, false);
  EXPECT_FALSE(m.is_playing(id));
}

}  // namespace
