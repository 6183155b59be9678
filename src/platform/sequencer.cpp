#include "platform/sequencer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "platform/types.h"

namespace platform {
namespace {

// Keywords and aliases match whatever their case.
bool Same(const std::string& word, const std::string& other) {
  if (word.size() != other.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(word[i])) != std::tolower(static_cast<unsigned char>(other[i]))) {
      return false;
    }
  }
  return true;
}

// Splits on blanks; a word in double quotes keeps its blanks. False for an
// unclosed quote.
bool SplitWords(const char* text, std::vector<std::string>* words) {
  const char* p = text;
  while (*p) {
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) break;
    std::string word;
    if (*p == '"') {
      const char* close = std::strchr(p + 1, '"');
      if (!close) return false;
      word.assign(p + 1, close);
      p = close + 1;
    } else {
      while (*p && *p != ' ' && *p != '\t') word.push_back(*p++);
    }
    words->push_back(word);
  }
  return true;
}

bool ParseOpen(const std::vector<std::string>& w, MusicCommand* out) {
  if (w.size() < 2 || w[1].empty()) return false;
  out->device = w[1];
  for (size_t i = 2; i < w.size(); ++i) {
    if (Same(w[i], "notify") || Same(w[i], "wait")) {
      out->notify = out->notify || Same(w[i], "notify");
    } else if (i + 1 < w.size() && Same(w[i], "type")) {
      out->type = w[++i];
    } else if (i + 1 < w.size() && Same(w[i], "alias")) {
      out->alias = w[++i];
    } else {
      return false;
    }
  }
  return Same(out->type, "sequencer") && !out->alias.empty();
}

// The words after the alias: only "notify" and "wait" may stand there, and
// for "seek", "to start" first; "status" wants its item.
bool ParseRest(const std::vector<std::string>& w, MusicCommand* out) {
  size_t i = 2;
  if (out->verb == MusicVerb::Seek) {
    if (w.size() < 4 || !Same(w[2], "to") || !Same(w[3], "start")) return false;
    i = 4;
  } else if (out->verb == MusicVerb::Status) {
    if (w.size() < 3 || !Same(w[2], "mode")) return false;
    out->item = "mode";
    i = 3;
  }
  for (; i < w.size(); ++i) {
    if (Same(w[i], "notify")) {
      out->notify = true;
    } else if (!Same(w[i], "wait")) {
      return false;
    }
  }
  return true;
}

void Reply(char* reply, int size, const char* text) {
  if (!reply || size <= 0) return;
  std::strncpy(reply, text, static_cast<size_t>(size) - 1);
  reply[size - 1] = '\0';
}

uint64_t FrameOf(const Sequencer& seq, uint64_t timeUs) {
  return timeUs * static_cast<uint64_t>(seq.rate) / 1000000u;
}

// A stop, a seek or a close ends a play before its finish.
void Interrupt(Sequencer& seq, MusicNotices* notices) {
  if (seq.notifyPending) notices->Add(kMusicNotifyAborted);
  seq.notifyPending = false;
  if (seq.playing && seq.synth && !seq.lent) seq.synth->Silence(true);
  seq.playing = false;
}

}  // namespace

bool ParseMusicCommand(const char* text, MusicCommand* out) {
  *out = MusicCommand{};
  std::vector<std::string> w;
  if (!text || !SplitWords(text, &w) || w.size() < 2) return false;
  static const struct {
    const char* word;
    MusicVerb verb;
  } kVerbs[] = {{"open", MusicVerb::Open},   {"seek", MusicVerb::Seek},   {"play", MusicVerb::Play},
                {"stop", MusicVerb::Stop},   {"close", MusicVerb::Close}, {"status", MusicVerb::Status}};
  for (const auto& v : kVerbs) {
    if (!Same(w[0], v.word)) continue;
    out->verb = v.verb;
    if (v.verb == MusicVerb::Open) return ParseOpen(w, out);
    out->device = w[1];
    return ParseRest(w, out);
  }
  return false;
}

int RunMusicCommand(Sequencer& seq, const MusicCommand& command, MidiSong* song, char* reply,
                    int replySize, MusicNotices* notices) {
  Reply(reply, replySize, "");
  if (command.verb == MusicVerb::Open) {
    if (seq.open && Same(seq.alias, command.alias)) return kMusicAliasTaken;
    if (seq.open) return kMusicBadCommand;  // one piece at a time
    if (!seq.synth && !seq.waiting) return kMusicNoDevice;
    seq.open = true;
    seq.alias = command.alias;
    seq.playing = false;
    seq.notifyPending = seq.ended = false;
    seq.held = true;
    if (song) InstallPiece(seq, song);
    return kMusicOk;
  }
  if (!seq.open || !Same(command.device, seq.alias)) return kMusicUnknownAlias;
  switch (command.verb) {
    case MusicVerb::Seek:
      Interrupt(seq, notices);
      // A piece looped from its start hears it as its first pass did, not
      // with the bend or the pedals its end left; while the synthesizer is
      // lent, the reset it is getting does this anyway.
      if (seq.synth && !seq.lent) seq.synth->ResetControllers();
      seq.frame = 0;
      seq.next = 0;
      return kMusicOk;
    case MusicVerb::Play:
      if (seq.notifyPending) notices->Add(kMusicNotifySuperseded);
      seq.notifyPending = command.notify;
      seq.playing = true;
      return kMusicOk;
    case MusicVerb::Stop:
      Interrupt(seq, notices);
      return kMusicOk;
    case MusicVerb::Close:
      Interrupt(seq, notices);
      {
        // The synthesizer, and whether it is lent, outlive the piece; the
        // next piece opened is reset to power-on before it plays.
        Sequencer closed;
        closed.synth = seq.synth;
        closed.waiting = seq.waiting;
        closed.rate = seq.rate;
        closed.lent = seq.lent;
        std::swap(seq, closed);
      }
      return kMusicOk;
    case MusicVerb::Status:
      Reply(reply, replySize, seq.playing ? "playing" : "stopped");
      return kMusicOk;
    default:
      return kMusicBadCommand;
  }
}

void InstallPiece(Sequencer& seq, MidiSong* song) {
  seq.song = std::move(*song);
  seq.held = false;
  seq.frame = 0;
  seq.next = 0;
  seq.endFrame = FrameOf(seq, seq.song.lengthUs);
}

void InstallSynth(Sequencer& seq, Synth* synth) {
  seq.synth = synth;
  seq.waiting = false;
}

void RenderSequencer(Sequencer& seq, float* stereo, int frames) {
  // No synthesizer (yet), or it is being readied: an open piece keeps its place.
  if (!seq.synth || seq.lent) return;
  int budget = kMaxEventsPerRender;
  while (frames > 0) {
    int chunk = frames;
    if (seq.open && seq.playing && !seq.held) {
      const std::vector<MidiEvent>& events = seq.song.events;
      while (seq.next < events.size() && FrameOf(seq, events[seq.next].timeUs) <= seq.frame && budget > 0) {
        const MidiEvent& e = events[seq.next++];
        seq.synth->Send(e.status, e.data1, e.data2);
        --budget;
      }
      if (seq.next == events.size() && seq.frame >= seq.endFrame) {
        // The end of the piece: held notes are let go and ring out.
        seq.playing = false;
        seq.synth->Silence(false);
        if (seq.notifyPending) seq.ended = true;
        seq.notifyPending = false;
        continue;
      }
      // Events due and not sent wait for the next render: the rest of
      // this one plays on.
      uint64_t until = seq.frame + static_cast<uint64_t>(frames);
      if (seq.next < events.size() && budget > 0) until = FrameOf(seq, events[seq.next].timeUs);
      if (seq.next == events.size()) until = std::min(until, seq.endFrame);
      chunk = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(frames), until - seq.frame));
      if (chunk <= 0) chunk = 1;
      seq.frame += static_cast<uint64_t>(chunk);
    }
    seq.synth->Render(stereo, chunk);
    stereo += chunk * 2;
    frames -= chunk;
  }
}

}  // namespace platform
