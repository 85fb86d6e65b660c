// The one-pass pairing must find exactly what a plain scan from each opener
// finds: here a slow, literal scan serves as the reference on many generated
// programs, well-formed ones with a few random edits.
#include <gtest/gtest.h>

#include <random>

#include "compiler/block_pairing.h"
#include "compiler/compile_messages.h"
#include "compiler/loop_header.h"
#include "compiler/statement_text.h"

namespace vorn::compiler {
namespace {

// A group value indexes both kLabels and each Counters array; kGroups is the number of groups.
enum Group { kIf, kSelect, kFor, kWhile, kRepeat, kTry, kGroups };
const TextView kLabels[kGroups] = {u"IFB(IF)-ENDIF", u"SELECT-SELEND", u"FOR-NEXT",
                                   u"WHILE-WEND",    u"REPEAT-UNTIL",  u"TRY"};

// Gives the balance change that one event makes to group g: +1 for its opener, -1 for its closer
// and 0 for anything else. Middles such as ELSE or CASE therefore never move a counter.
int delta(BlockEvent e, int g) {
  static const BlockEvent kOpen[kGroups] = {BlockEvent::IfOpen,    BlockEvent::SelectOpen,
                                            BlockEvent::ForOpen,   BlockEvent::WhileOpen,
                                            BlockEvent::RepeatOpen, BlockEvent::TryOpen};
  static const BlockEvent kClose[kGroups] = {BlockEvent::EndIf, BlockEvent::Selend,
                                             BlockEvent::Next,  BlockEvent::Wend,
                                             BlockEvent::Until, BlockEvent::EndTry};
  return e == kOpen[g] ? 1 : e == kClose[g] ? -1 : 0;
}

// What one opener's scan decides: a marker, or its partners.
struct Scan {
  Text marker;
  std::vector<size_t> partners;  // claimed closing and middle statements
};

// Balance counters of the other kinds with their witnesses, as the scan keeps them.
struct Counters {
  int value[kGroups] = {};
  size_t witness[kGroups] = {};
  // Applies one event to every group. The witness changes only when a counter leaves zero, in
  // either direction, so it names the statement that last unbalanced that group. Example: ENDIF,
  // IFB A, IFB B takes the IF counter to -1 at ENDIF, back to 0, then to 1 at IFB B, which becomes
  // the witness.
  void step(BlockEvent e, size_t at) {
    for (int g = 0; g < kGroups; ++g) {
      int before = value[g];
      value[g] += delta(e, g);
      if (before == 0 && value[g] != 0) witness[g] = at;
    }
  }
  // Reports the first other group, in enum order, whose balance at the closer is not zero, writing
  // the step-over marker with that group's trimmed witness text. The scan's own group is skipped
  // because depth already tracks its nesting.
  bool off(int own, const std::vector<Text>& s, TextView label, Text& marker) const {
    for (int g = 0; g < kGroups; ++g) {
      if (g == own || value[g] == 0) continue;
      marker = compiler::marker(MessageId::StepsOverBlock, Language::English, label,
                                trim(s[witness[g]]));
      return true;
    }
    return false;
  }
};

// A scan result with only a marker and no partners.
Scan fail(MessageId id) { return {compiler::marker(id, Language::English), {}}; }

// Scans forward from an IFB or an ELSEIF to its ENDIF and stops at the first FEND, so a block
// never pairs across functions. Only IfOpen deepens; an ELSEIF is a middle and does not.
Scan scanIf(const std::vector<Text>& s, const std::vector<BlockEvent>& e, size_t p) {
  Counters counters;
  int depth = 1;
  size_t elseAt = kNone;
  for (size_t j = p + 1; j < e.size() && e[j] != BlockEvent::Fend; ++j) {
    if (e[j] == BlockEvent::IfOpen) ++depth;
    // The closer is tested before step, so the matching ENDIF never enters the counters.
    if (e[j] == BlockEvent::EndIf && --depth == 0) {
      Scan scan;
      if (counters.off(kIf, s, kLabels[kIf], scan.marker)) return scan;
      scan.partners.push_back(j);
      if (elseAt != kNone) scan.partners.push_back(elseAt);
      return scan;
    }
    // A second ELSE, or an ELSE with text, at the block's own depth fails at once, even when no
    // ENDIF follows.
    if (depth == 1 && e[j] == BlockEvent::Else) {
      if (elseAt != kNone) return fail(MessageId::ElseTwice);
      elseAt = j;
    }
    if (depth == 1 && e[j] == BlockEvent::ElseWithText) return fail(MessageId::ElseWithText);
    counters.step(e[j], j);
  }
  return fail(MessageId::EndIfMissing);
}

// Collects each CASE and DEFAULT at depth 1 as a middle. The partners are those middles followed
// by the SELEND.
Scan scanSelect(const std::vector<Text>& s, const std::vector<BlockEvent>& e, size_t p) {
  Counters counters;
  int depth = 1;
  bool defaulted = false;
  std::vector<size_t> middles;
  for (size_t j = p + 1; j < e.size() && e[j] != BlockEvent::Fend; ++j) {
    if (e[j] == BlockEvent::SelectOpen) ++depth;
    if (e[j] == BlockEvent::Selend && --depth == 0) {
      Scan scan;
      if (counters.off(kSelect, s, kLabels[kSelect], scan.marker)) return scan;
      scan.partners = middles;
      scan.partners.push_back(j);
      return scan;
    }
    if (depth == 1 && e[j] == BlockEvent::Default) {
      if (defaulted) return fail(MessageId::DefaultTwice);
      defaulted = true;
    }
    if (depth == 1 && (e[j] == BlockEvent::Case || e[j] == BlockEvent::Default)) middles.push_back(j);
    counters.step(e[j], j);
  }
  return fail(MessageId::SelendMissing);
}

// FOR, WHILE and REPEAT: one closer, no middles.
Scan scanLoop(const std::vector<Text>& s, const std::vector<BlockEvent>& e, size_t p, int own,
              BlockEvent open, BlockEvent close, MessageId missing) {
  Counters counters;
  int depth = 1;
  for (size_t j = p + 1; j < e.size() && e[j] != BlockEvent::Fend; ++j) {
    // For FOR, a NEXT with text fails the scan wherever it comes before the closer, nested or not.
    if (own == kFor && e[j] == BlockEvent::NextWithText) return fail(MessageId::NextWithText);
    if (e[j] == open) ++depth;
    if (e[j] == close && --depth == 0) {
      Scan scan;
      if (counters.off(own, s, kLabels[own], scan.marker)) return scan;
      scan.partners.push_back(j);
      return scan;
    }
    counters.step(e[j], j);
  }
  return fail(missing);
}

// TRY pairs in two legs. The first runs to its FINALLY or EXCEPT, where a nested TRY raises the
// depth and a handler closes one level. The second runs from that handler to ENDTRY, where a
// nested handler raises the depth.
Scan scanTry(const std::vector<Text>& s, const std::vector<BlockEvent>& e, size_t p) {
  Counters counters;
  int depth = 1;
  size_t handler = kNone;
  for (size_t j = p + 1; j < e.size() && e[j] != BlockEvent::Fend; ++j) {
    if (e[j] == BlockEvent::TryOpen) ++depth;
    if (e[j] == BlockEvent::Handler && --depth == 0) {
      handler = j;
      break;
    }
    counters.step(e[j], j);
  }
  if (handler == kNone) return fail(MessageId::HandlerMissing);
  Scan scan;
  // The body's counters are checked before the handler leg starts. Imbalance inside the handler
  // leg is reported under the label FINALLY or EXCEPT.
  if (counters.off(kTry, s, kLabels[kTry], scan.marker)) return scan;
  Counters second;
  depth = 1;
  for (size_t j = handler + 1; j < e.size() && e[j] != BlockEvent::Fend; ++j) {
    if (e[j] == BlockEvent::Handler) ++depth;
    if (e[j] == BlockEvent::EndTry && --depth == 0) {
      if (second.off(kTry, s, u"FINALLY or EXCEPT", scan.marker)) return scan;
      // The partners are the handler and the ENDTRY.
      scan.partners = {handler, j};
      return scan;
    }
    second.step(e[j], j);
  }
  return fail(MessageId::EndTryMissing);
}

// Returns the expected verdict for statement p, or nullopt when p opens nothing. FOR first parses
// its header in counting or IN form, so a bad header is reported instead of any pairing result.
// REPEAT or TRY with text fails without scanning.
std::optional<Scan> reference(const std::vector<Text>& s, const std::vector<BlockEvent>& e, size_t p) {
  switch (e[p]) {
    case BlockEvent::IfOpen:
    case BlockEvent::ElseIf: return scanIf(s, e, p);
    case BlockEvent::SelectOpen: return scanSelect(s, e, p);
    case BlockEvent::ForOpen: {
      TextView rest = splitFirstWord(s[p]).rest;
      if (isCountingFor(rest)) {
        auto parsed = parseCountingFor(rest);
        if (auto* id = std::get_if<MessageId>(&parsed)) return fail(*id);
      } else {
        auto parsed = parseForIn(rest);
        if (auto* id = std::get_if<MessageId>(&parsed)) return fail(*id);
      }
      return scanLoop(s, e, p, kFor, BlockEvent::ForOpen, BlockEvent::Next, MessageId::NextMissing);
    }
    case BlockEvent::WhileOpen:
      return scanLoop(s, e, p, kWhile, BlockEvent::WhileOpen, BlockEvent::Wend, MessageId::WendMissing);
    case BlockEvent::RepeatOpen:
      return scanLoop(s, e, p, kRepeat, BlockEvent::RepeatOpen, BlockEvent::Until,
                      MessageId::UntilMissing);
    case BlockEvent::RepeatWithText: return fail(MessageId::RepeatWithText);
    case BlockEvent::TryOpen: return scanTry(s, e, p);
    case BlockEvent::TryWithText: return fail(MessageId::TryWithText);
    default: return std::nullopt;
  }
}

// A middle statement for the innermost open block; `stage` remembers an ELSE,
// a DEFAULT or a handler already written, so the block stays well-formed.
Text middleOf(size_t block, int& stage, std::mt19937& random) {
  const bool flip = random() % 2 == 0;
  // Block values are kBlocks positions: 0 is IFB, 5 is SELECT and 6 is TRY. After its ELSE an IFB
  // gets only plain lines. After its DEFAULT a SELECT gets only CASE. A TRY gets one handler, then
  // plain lines.
  switch (block) {
    case 0:  // IFB
      if (stage != 0) return u"A = 2";
      if (flip) return u"ELSEIF B";
      stage = 1;
      return u"ELSE";
    case 5:  // SELECT
      if (stage != 0 || flip) return u"CASE 1";
      stage = 1;
      return u"DEFAULT";
    case 6:  // TRY
      if (stage != 0) return u"A = 2";
      stage = 1;
      return flip ? u"FINALLY" : u"EXCEPT";
    default: return u"A = 2";
  }
}

// Well-formed nested blocks, built with an explicit stack of open blocks.
std::vector<Text> generate(std::mt19937& random, size_t length) {
  // The opener and closer of each block kind. Its index is what open and middleOf work with.
  static const std::vector<std::vector<const char16_t*>> kBlocks = {
      {u"IFB A", u"ENDIF"},          {u"FOR I = 1 TO 2", u"NEXT"}, {u"FOR X IN A", u"NEXT"},
      {u"WHILE W", u"WEND"},         {u"REPEAT", u"UNTIL U"},      {u"SELECT S", u"SELEND"},
      {u"TRY", u"ENDTRY"},
  };
  // Lines used by the edits. They include malformed forms (text after ELSE, NEXT, REPEAT or TRY, a
  // FOR with no variable or no TO) and a stray FEND.
  static const char16_t* const kJunk[] = {
      u"IFB A", u"ELSEIF B", u"ELSE", u"ELSE X", u"ENDIF", u"SELECT S", u"CASE 1", u"DEFAULT",
      u"SELEND", u"FOR I = 1 TO 2", u"FOR X IN A", u"NEXT", u"NEXT I", u"WHILE W", u"WEND",
      u"REPEAT", u"REPEAT X", u"UNTIL U", u"TRY", u"TRY X", u"FINALLY", u"EXCEPT", u"ENDTRY",
      u"FEND", u"A = 1", u"FOR = 1 TO 2", u"FOR I = 1",
  };
  std::vector<Text> lines;
  std::vector<size_t> open;  // index into kBlocks
  std::vector<int> stage;    // see middleOf
  // Blocks still open when the length is reached stay unclosed, so missing-closer cases arise even
  // without edits.
  while (lines.size() < length) {
    // Out of ten: 0–2 opens a block (always when none is open), 3–4 writes a plain line, 5–6
    // writes a middle for the innermost block and 7–9 closes it.
    int choice = static_cast<int>(random() % 10);
    if (choice < 3 || open.empty()) {
      size_t block = random() % kBlocks.size();
      lines.emplace_back(kBlocks[block][0]);
      open.push_back(block);
      stage.push_back(0);
    } else if (choice < 5) {
      lines.emplace_back(u"A = 1");
    } else if (choice < 7) {
      lines.push_back(middleOf(open.back(), stage.back(), random));
    } else {
      size_t block = open.back();
      // A TRY closed before any handler gets FINALLY first, so the unedited program stays
      // well-formed. This can push the length one past the target.
      if (block == 6 && stage.back() == 0) lines.emplace_back(u"FINALLY");
      lines.emplace_back(kBlocks[block][1]);
      open.pop_back();
      stage.pop_back();
    }
  }
  // A few random edits: drop, duplicate or insert a junk line.
  size_t edits = random() % 4;
  // Makes zero to three edits; a duplicated line is inserted right before the line it copies.
  for (size_t k = 0; k < edits && !lines.empty(); ++k) {
    size_t at = random() % lines.size();
    switch (random() % 3) {
      case 0: lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at)); break;
      case 1: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), lines[at]); break;
      default:
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                     kJunk[random() % std::size(kJunk)]);
    }
  }
  return lines;
}

TEST(CompilerPairingReference, OnePassMatchesTheScanOfEachOpener) {
  // The fixed seed keeps every run on the same 3000 programs of 5 to 64 generated lines before
  // edits.
  std::mt19937 random(20261213);
  for (int program = 0; program < 3000; ++program) {
    std::vector<Text> statements = generate(random, 5 + random() % 60);
    std::vector<BlockEvent> events = blockEvents(statements);
    PairedBlocks paired = pairBlocks(statements, events, Language::English);
    std::vector<bool> expectedPaired(statements.size(), false);
    // Every opener the reference recognizes must get an opener text from pairBlocks. When the scan
    // fails it must be the very same marker; otherwise it must be a non-marker text, and the
    // scan's partners are then expected as paired.
    for (size_t p = 0; p < statements.size(); ++p) {
      std::optional<Scan> scan = reference(statements, events, p);
      if (!scan) continue;
      ASSERT_TRUE(paired.openerTexts[p]) << program << " at " << p;
      if (!scan->marker.empty()) {
        ASSERT_EQ(toUtf8(*paired.openerTexts[p]), toUtf8(scan->marker)) << program << " at " << p;
      } else {
        ASSERT_FALSE(isMarker(*paired.openerTexts[p])) << program << " at " << p;
        for (size_t partner : scan->partners) expectedPaired[partner] = true;
      }
    }
    // Comparing the whole vector also checks that nothing is paired unless some successful scan
    // claimed it.
    ASSERT_EQ(paired.paired, expectedPaired) << program;
  }
}

}  // namespace
}  // namespace vorn::compiler
