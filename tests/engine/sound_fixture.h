// A fresh headless machine whose program lives in a private temporary folder
// (also the working folder), with the sound services started as the screen
// set-up starts them.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/qv_sound.h"
#include "engine/sound_state.h"
#include "platform/headless/headless.h"
#include "support/sound_files.h"

class SoundFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    char pattern[] = "/tmp/qv-sound-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ASSERT_EQ(::chdir(dir_.c_str()), 0);
    headless::SetProgramPath(dir_ + "/vastel");
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  void StartSound(int expected = 1) {
    ASSERT_EQ(qvSound::Init(), expected);
    qvSound::ResetTable();
    qvSound::InitMidi();
  }
  // A file beside the program, such as "Sound/A.WAV".
  void PutFile(const std::string& name, const testfiles::Bytes& bytes) {
    testfiles::WriteFile(dir_ + "/" + name, bytes);
  }
  const std::string& Dir() const { return dir_; }

 private:
  std::string dir_;
};
