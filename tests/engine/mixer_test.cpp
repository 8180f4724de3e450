/*
 * Drives the mixer without an audio device: sounds are registered in Assets, play starts voices,
 * and advance_frame moves them by one frame's worth of samples at 44100 per second. When its
 * second argument is true the frame is also mixed into a queue, which pull empties as a device
 * would. Voices move and end whether or not anything is mixed, so game logic can rely on
 * is_playing with no sound output. The tests use constant or ramp-shaped samples, so each expected
 * output value can be worked out by hand.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

using eng::Assets;
using eng::Mixer;
using eng::Sound;
using eng::SoundId;

// Registers a sound of one constant level, so that a mix is simply the sum of level times volume.
// vol is the loudness stored with the sound, separate from the one given to set_volume.
SoundId add_const(Assets& a, const char* name, int64_t len, float value, double vol = 1.0) {
  Sound s;
  s.name = name;
  s.samples.assign(size_t(len), value);
  s.volume = vol;
  return a.add_sound(std::move(s));
}

// Takes out everything queued so far, leaving the queue empty for the next frame's samples.
std::vector<float> pull_all(Mixer& m) {
  std::vector<float> out(m.queued());
  m.pull(out.data(), int(out.size()));
  return out;
}

TEST(Mixer, PlayingIsDecidedByLengthWithoutADevice) {
  // At 60 fps a frame moves a voice 735 samples; a voice ends once it reaches its length.
  struct Case {
    int64_t len;
    int frames_playing;  // frames after which it still plays
  } cases[] = {{1, 0}, {734, 0}, {735, 0}, {736, 1}, {1470, 1}, {1471, 2}, {44100, 59}};
  for (const Case& c : cases) {
    Assets a;
    SoundId s = add_const(a, "fx", c.len, 0.1f);
    Mixer m(a);
    m.play(s, false);
    EXPECT_TRUE(m.is_playing(s)) << c.len;
    // With 1470 samples, one frame leaves the voice at 735 and still playing; the second brings it
    // to exactly 1470, which ends it.
    for (int f = 0; f < c.frames_playing; ++f) m.advance_frame(60, false);
    EXPECT_TRUE(m.is_playing(s)) << c.len;
    m.advance_frame(60, false);
    EXPECT_FALSE(m.is_playing(s)) << c.len;
    EXPECT_TRUE(m.playing().empty());
  }
}

TEST(Mixer, UnknownAndEmptySoundsNeverPlayForLong) {
  Assets a;
  SoundId empty = add_const(a, "empty", 0, 0);
  Mixer m(a);
  m.play(0, false);
  m.play(99, true);
  EXPECT_FALSE(m.is_playing(0));
  EXPECT_FALSE(m.is_playing(99));
  // A loop of length zero has to end on the next frame, since wrapping would never get it
  // anywhere.
  m.play(empty, true);  // nothing to loop
  m.advance_frame(60, true);
  EXPECT_FALSE(m.is_playing(empty));
  // Only the empty sound's start was recorded; playing an unknown id leaves no entry.
  ASSERT_EQ(m.take_started().size(), 1u);
  m.advance_frame(0, true);  // no frame rate: nothing moves, nothing is mixed
  m.advance_frame(-5, true);
  // Just the one valid rendered frame is queued: 44100 / 60 = 735.
  EXPECT_EQ(m.queued(), 735u);
}

TEST(Mixer, LoopsUntilStoppedAndStopEndsEveryVoiceOfTheSound) {
  Assets a;
  SoundId loop = add_const(a, "loop", 1000, 0.1f);
  SoundId other = add_const(a, "other", 100000, 0.1f);
  Mixer m(a);
  m.play(loop, true);
  // Playing a sound again adds a second voice beside the first rather than restarting it.
  m.play(loop, false);
  m.play(other, false);
  // This moves 73500 samples, so the 100000-sample sound is still going.
  for (int f = 0; f < 100; ++f) m.advance_frame(60, false);
  EXPECT_TRUE(m.is_playing(loop));  // the looping voice; the other one ended long ago
  m.play(loop, false);
  m.stop(loop);
  EXPECT_FALSE(m.is_playing(loop));
  EXPECT_TRUE(m.is_playing(other));
  m.stop_all();
  EXPECT_FALSE(m.is_playing(other));
}

TEST(Mixer, LoopWrapsSamplesSeamlessly) {
  Assets a;
  Sound s;
  s.name = "ramp";
  for (int i = 0; i < 100; ++i) s.samples.push_back(float(i) / 200.0f);
  SoundId id = a.add_sound(std::move(s));
  Mixer m(a);
  m.play(id, true);
  m.advance_frame(60, true);
  std::vector<float> out = pull_all(m);
  ASSERT_EQ(out.size(), 735u);
  // 735 samples cover the 100-sample ramp seven times and 35 samples more; a gap or a repeated
  // sample at any wrap would shift everything after it.
  for (size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], float(i % 100) / 200.0f) << i;
}

TEST(Mixer, VolumeChangeTakesEffectWithinAFrameForPlayingVoices) {
  Assets a;
  SoundId s = add_const(a, "tone", 100000, 0.5f, 0.8);  // the sound's own loudness 0.8
  Mixer m(a);
  m.play(s, true);
  m.advance_frame(60, true);
  // The sample level times the sound's own loudness: 0.5 * 0.8 = 0.4.
  for (float x : pull_all(m)) ASSERT_FLOAT_EQ(x, 0.4f);
  // The two volumes multiply, so the level to settle at is 0.4 * 0.25 = 0.1.
  m.set_volume(s, 0.25);
  EXPECT_DOUBLE_EQ(m.volume(s), 0.25);
  m.advance_frame(60, true);
  std::vector<float> out = pull_all(m);
  // A short glide (under a millisecond, 44 samples) avoids a click; then the new level holds.
  EXPECT_LT(out.front(), 0.4f);
  EXPECT_GT(out.front(), 0.1f);
  for (size_t i = 44; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], 0.1f) << i;
  // The glide may only fall: a bump on the way down would be heard.
  for (size_t i = 1; i < out.size(); ++i) ASSERT_LE(out[i], out[i - 1]);
  // Out-of-range volumes are clamped; the volume of a sound never set is 1.
  m.set_volume(s, 3.0);
  EXPECT_DOUBLE_EQ(m.volume(s), 1.0);
  m.set_volume(s, -1.0);
  EXPECT_DOUBLE_EQ(m.volume(s), 0.0);
  // NaN passes through ordinary comparisons, so it is tried separately; it must not end up as the
  // volume.
  m.set_volume(s, std::nan(""));
  EXPECT_DOUBLE_EQ(m.volume(s), 0.0);
  EXPECT_DOUBLE_EQ(m.volume(12345), 1.0);
}

TEST(Mixer, SilencedVoicesKeepPlaying) {
  Assets a;
  SoundId s = add_const(a, "track", 1470, 0.5f);
  Mixer m(a);
  // Set before play, so the voice starts at zero with no glide and every sample can be compared
  // exactly.
  m.set_volume(s, 0);
  m.play(s, false);
  m.advance_frame(60, true);
  EXPECT_TRUE(m.is_playing(s));
  for (float x : pull_all(m)) ASSERT_EQ(x, 0.0f);
  m.advance_frame(60, true);
  // The second frame reaches sample 1470: silence does not stop the voice from running out.
  EXPECT_FALSE(m.is_playing(s));
}

TEST(Mixer, SeveralVoicesSumAndLoudMixesSoftClip) {
  Assets a;
  SoundId s = add_const(a, "a", 100000, 0.2f);
  SoundId t = add_const(a, "b", 100000, 0.5f);
  Mixer m(a);
  m.play(s, false);
  m.play(s, false);
  m.advance_frame(60, true);
  for (float x : pull_all(m)) ASSERT_FLOAT_EQ(x, 0.4f);  // quiet mixes pass unchanged
  for (int i = 0; i < 6; ++i) m.play(t, false);          // 0.4 + 3.0
  m.advance_frame(60, true);
  std::vector<float> out = pull_all(m);
  // A plain sum would be 3.4. The soft clip has to stay within 1, yet a mix this loud should come
  // out close to it.
  for (float x : out) {
    ASSERT_LE(x, 1.0f);
    ASSERT_GT(x, 0.95f);
  }
  std::vector<SoundId> now = m.playing();
  // Eight voices are running, but playing() names each sound once.
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(now[0], s);
  EXPECT_EQ(now[1], t);
}

TEST(Mixer, StartedListReportsEachPlayOnce) {
  Assets a;
  SoundId s = add_const(a, "pop", 100, 0.1f);
  SoundId t = add_const(a, "amb", 100, 0.1f);
  Mixer m(a);
  m.set_volume(s, 0.3);
  m.play(s, false);
  m.play(t, true);
  m.play(s, false);
  std::vector<Mixer::Started> st = m.take_started();
  ASSERT_EQ(st.size(), 3u);
  EXPECT_EQ(st[0].sound, s);
  // The volume reported is the one from set_volume; a sound never given one reports 1.
  EXPECT_DOUBLE_EQ(st[0].volume, 0.3);
  EXPECT_FALSE(st[0].loop);
  EXPECT_EQ(st[1].sound, t);
  EXPECT_DOUBLE_EQ(st[1].volume, 1.0);
  EXPECT_TRUE(st[1].loop);
  // Taking the list also empties it, so no start is reported twice.
  EXPECT_TRUE(m.take_started().empty());
  m.advance_frame(60, false);  // ended voices leave the started list alone
  m.play(t, false);
  EXPECT_EQ(m.take_started().size(), 1u);
  // Nobody asking: the list stays bounded and keeps the latest starts.
  for (size_t i = 0; i < 3 * Mixer::kStartedCapacity; ++i) m.play(i % 2 ? s : t, i % 3 == 0);
  st = m.take_started();
  ASSERT_LE(st.size(), Mixer::kStartedCapacity);
  // At least half the capacity must survive, so old entries may be dropped in blocks but the list
  // may not simply be cleared.
  ASSERT_GE(st.size(), Mixer::kStartedCapacity / 2);
  size_t last = 3 * Mixer::kStartedCapacity - 1;
  EXPECT_EQ(st.back().sound, last % 2 ? s : t);
  EXPECT_EQ(st.back().loop, last % 3 == 0);
}

// At 59 fps a frame is 44100 / 59, about 747.46 samples. Rounding each frame by itself would
// drift, so the remainder has to pass on to the next; after 59 frames the total is exactly 44100.
TEST(Mixer, FractionCarriesSoASecondOfFramesIsASecondOfSamples) {
  for (int fps : {60, 48, 144, 7, 59}) {
    Assets a;
    SoundId s = add_const(a, "long", 10 * 44100, 0.1f);
    Mixer m(a);
    m.play(s, false);
    size_t mixed = 0;
    for (int f = 0; f < fps; ++f) {
      m.advance_frame(fps, true);
      mixed += pull_all(m).size();
    }
    EXPECT_EQ(mixed, 44100u) << fps;
    // After nine more seconds of frames the ten-second sound has just ended.
    for (int f = 0; f < 9 * fps - 1; ++f) m.advance_frame(fps, false);
    // One frame short of ten seconds, so an early end caused by rounding up would show here.
    EXPECT_TRUE(m.is_playing(s)) << fps;
    m.advance_frame(fps, false);
    EXPECT_FALSE(m.is_playing(s)) << fps;
  }
}

TEST(Mixer, PullGivesTheMixedSamplesThenSilence) {
  Assets a;
  Sound s;
  s.name = "blip";
  s.samples = {0.1f, -0.2f, 0.3f};
  SoundId id = a.add_sound(std::move(s));
  Mixer m(a);
  // Filled with 9 so that it shows whether pull really writes the silence instead of leaving the
  // buffer as it was.
  std::vector<float> out(4, 9.0f);
  EXPECT_EQ(m.pull(out.data(), 4), 0);  // nothing rendered yet: silence
  for (float x : out) EXPECT_EQ(x, 0.0f);
  m.play(id, false);
  m.advance_frame(60, true);
  EXPECT_EQ(m.queued(), 735u);
  out.assign(4, 9.0f);
  // The count covers mixed samples, including the silent rest of the frame: three from the blip
  // and one zero.
  EXPECT_EQ(m.pull(out.data(), 4), 4);
  EXPECT_FLOAT_EQ(out[0], 0.1f);
  EXPECT_FLOAT_EQ(out[1], -0.2f);
  EXPECT_FLOAT_EQ(out[2], 0.3f);
  EXPECT_EQ(out[3], 0.0f);
  std::vector<float> rest(1000, 9.0f);
  // 735 - 4 = 731 were left; the other 269 places are filled with zeros but not counted.
  EXPECT_EQ(m.pull(rest.data(), 1000), 731);
  for (float x : rest) ASSERT_EQ(x, 0.0f);
  EXPECT_EQ(m.pull(nullptr, 0), 0);
}

TEST(Mixer, StalledDeviceKeepsOnlyTheNewestSamples) {
  Assets a;
  Sound s;
  s.name = "count";
  for (int i = 0; i < 44100; ++i) s.samples.push_back(float(i) / 100000.0f);
  SoundId id = a.add_sound(std::move(s));
  Mixer m(a);
  m.play(id, false);
  for (int f = 0; f < 30; ++f) m.advance_frame(60, true);  // 22050 samples, nobody pulls
  ASSERT_EQ(m.queued(), Mixer::kQueueCapacity);
  std::vector<float> out = pull_all(m);
  // The queue drops from its old end, so the first sample left is the one kQueueCapacity before
  // 22050.
  size_t first = 22050 - Mixer::kQueueCapacity;
  for (size_t i = 0; i < out.size(); ++i)
    ASSERT_FLOAT_EQ(out[i], float(first + i) / 100000.0f) << i;
}

TEST(Mixer, StreamsAreSynthesizedOnlyWhenRendering) {
  Assets a;
  Sound s;
  s.name = "stream";
  // With no stored samples to count, the length has to be given.
  s.length = 1000;
  std::vector<int64_t> asked;
  // Records the position of each request, so the test sees both when the stream is called and
  // where in the sound.
  s.stream = [&asked](int64_t pos, float* out, int count) {
    asked.push_back(pos);
    for (int i = 0; i < count; ++i) out[i] = float(pos + i) / 2000.0f;
  };
  SoundId id = a.add_sound(std::move(s));
  Mixer m(a);
  m.play(id, true);
  // The voice still moves to 735, though no samples are made for it.
  m.advance_frame(60, false);
  EXPECT_TRUE(asked.empty());
  m.advance_frame(60, true);  // starts at 735, wraps at 1000
  std::vector<float> out = pull_all(m);
  ASSERT_EQ(out.size(), 735u);
  for (size_t i = 0; i < out.size(); ++i)
    ASSERT_FLOAT_EQ(out[i], float((735 + i) % 1000) / 2000.0f) << i;
  // The frame is split at the loop point: 265 samples from 735 up to 1000, then 470 from 0. A
  // stream is therefore not asked to run past its own end.
  EXPECT_EQ(asked, (std::vector<int64_t>{735, 0}));
  m.stop(id);
  m.play(id, false);
  m.advance_frame(60, false);
  EXPECT_TRUE(m.is_playing(id));
  // 735 is short of 1000 and 1470 is past it, so a streamed sound ends by the same length rule as
  // a stored one.
  m.advance_frame(60, false);
  EXPECT_FALSE(m.is_playing(id));
}

TEST(Mixer, DeviceMayPullFromAnotherThread) {
  Assets a;
  SoundId s = add_const(a, "tone", 44100, 0.25f);
  Mixer m(a);
  m.play(s, true);
  std::atomic<bool> done{false};
  std::atomic<long> pulled{0};
  std::thread device([&] {
    std::vector<float> buf(256);
    while (!done) {
      int n = m.pull(buf.data(), int(buf.size()));
      // Only the first n values come from the mix; the rest are filler silence and would fail the
      // comparison.
      for (int i = 0; i < n; ++i)
        if (buf[size_t(i)] != 0.25f) return;
      pulled += n;
    }
  });
  for (int f = 0; f < 300; ++f) m.advance_frame(60, true);
  done = true;
  // Both counts are read after the join, when neither thread can change them any more.
  device.join();
  // 300 * 735 = 220500 samples were mixed. Pulled and queued together may be fewer, since a full
  // queue drops old samples, but more would mean that some were handed out twice.
  EXPECT_EQ(size_t(pulled) + m.queued() <= size_t(300 * 735), true);
  EXPECT_GT(pulled + long(m.queued()), 0);
}

}  // namespace
