// Every image and sound of the game, loaded once at start-up into fixed
// handles named after their files ("Image/ZBAK1B.BMP" -> ZBAK1B).
#pragma once

#include "engine/engine_state.h"

// The images in load order. Their place in this list fixes their object index
// (4 for the first, 117 for the last), whether or not anything draws them, so
// the order is part of the game: never reorder, insert or drop an entry.
#define QV_GAME_IMAGES(X)                                                                  \
  X(ZBAK1B) X(ZBAK2B) X(ZBAK3B) X(ZBAK4B) X(ZBAK5B) X(ZBAK6B) X(BBAK1) X(GFBAK1) X(MYME1)  \
  X(FBOM1) X(MYMY) X(MYGOODN) X(SUJI09) X(RANKING1) X(HAHEN) X(MYLZ1) X(MYLZ2) X(MYLZ3)    \
  X(MYLZ1_1) X(MYLZ2_1) X(MYLZ3_1) X(MYSHOT1) X(MYSHOT11) X(MYSHOT12) X(MYSHOT13)          \
  X(MYSHOT14) X(POWER) X(MY1RC1) X(MY1RC2) X(MY1RC3) X(MY1RC4) X(MY1RC5) X(MY1RC6)         \
  X(MY1RC7) X(MY1RC8) X(MY1RC9) X(MY1RC10) X(ZAK1) X(ZAK2) X(ZAK3) X(ZAK4) X(ZAK5) X(ZAK7) \
  X(ZAK8) X(ZAK9) X(ZAK12) X(ZAK50) X(ZAK51) X(ZAK52) X(ZAK54) X(ZAK53_1) X(ZAK53_2)       \
  X(ZAK53_3) X(ZAK60) X(VAL11) X(VAL12) X(VAL13) X(VAL1) X(VAL2) X(VAL3) X(BOSS1f1)        \
  X(BOSS1f2) X(BOSS1t1) X(BOSS1t2) X(BOSS1t3) X(BOSS1) X(BOSS2) X(BOSS3) X(MISO1)          \
  X(VAL2014) X(VAL201) X(VAL2024) X(VAL1624) X(HLB1) X(HLB11) X(HLBT1) X(BLZ0) X(BLZ0_1)   \
  X(BLZ1) X(BLZ2) X(BLZ3) X(LZ1) X(BLZS1) X(BLZS2) X(BLZS3) X(BLZS1_1) X(BLZS1_2)          \
  X(BLZS1_3) X(BLZS10) X(BLZS11) X(BLZS12) X(BSLZ2) X(BSLZ2_1) X(BSLZ2_2) X(BLZS2_1)       \
  X(BLZS2_2) X(BLZS2_3) X(BLZBS2_5) X(BLZBS2_6) X(BLZBS2_7) X(BLZBS3_1) X(BLW21) X(BLW31)  \
  X(BACK1) X(BACK2) X(BACK1U) X(BACK3) X(TITLEC) X(CG0) X(ENDCG1) X(RXCG1) X(RXCG2)        \
  X(LEVEL) X(CONTINU1)

#define QV_DECLARE_IMAGE(name) extern ImageId name;
QV_GAME_IMAGES(QV_DECLARE_IMAGE)
#undef QV_DECLARE_IMAGE

constexpr int kGameImageCount = 114;
// The two sounds load after this many images.
constexpr int kImagesBeforeSounds = 103;

struct GameImage {
  const char* path;  // "Image/ZBAK1B.BMP"
  ImageId* handle;
};
// The images in load order, each with the handle it fills.
extern const GameImage kGameImages[kGameImageCount];

// Sound slots; -1 when a sound did not load.
extern SoundId SHOT;
extern SoundId BOM;
constexpr int kSoundCopies = 3;  // up to three copies of a sound at once

constexpr int kStartingHighScore = 500;
