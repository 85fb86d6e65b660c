// Block pairing in one forward pass.
//
// A scan from an opener would keep its own depth and a balance counter for
// each other block kind, and fail when a counter is off at the partner. Here
// the partner comes from a stack per kind (the same closer the depth scan
// finds), and the counters from prefix sums: the balance over a range is a
// difference, and the witness (the statement that last moved the counter off
// zero) is the last position in the range whose prefix equals the prefix at
// the range start.
#include "compiler/block_pairing.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "compiler/loop_header.h"
#include "compiler/statement_text.h"

namespace vorn::compiler {

namespace {

// The six block kinds whose opener/closer balance is counted; kGroups sizes every per-group array.
enum Group { kIfGroup, kSelectGroup, kForGroup, kWhileGroup, kRepeatGroup, kTryGroup, kGroups };

// Indexed by Group; the label becomes the first argument of a StepsOverBlock marker.
constexpr TextView kPairLabels[kGroups] = {u"IFB(IF)-ENDIF", u"SELECT-SELEND", u"FOR-NEXT",
                                           u"WHILE-WEND",    u"REPEAT-UNTIL",  u"TRY"};
constexpr TextView kHandlerLabel = u"FINALLY or EXCEPT";

// The group's opener gives +1 and its closer -1. Only the events run() pops on count, so NEXT with
// text moves no counter.
int groupDelta(BlockEvent event, Group group) {
  switch (group) {
    case kIfGroup: return event == BlockEvent::IfOpen ? 1 : event == BlockEvent::EndIf ? -1 : 0;
    case kSelectGroup:
      return event == BlockEvent::SelectOpen ? 1 : event == BlockEvent::Selend ? -1 : 0;
    case kForGroup: return event == BlockEvent::ForOpen ? 1 : event == BlockEvent::Next ? -1 : 0;
    case kWhileGroup: return event == BlockEvent::WhileOpen ? 1 : event == BlockEvent::Wend ? -1 : 0;
    case kRepeatGroup:
      return event == BlockEvent::RepeatOpen ? 1 : event == BlockEvent::Until ? -1 : 0;
    case kTryGroup: return event == BlockEvent::TryOpen ? 1 : event == BlockEvent::EndTry ? -1 : 0;
    default: return 0;
  }
}

Text decimal(long long value) {
  std::string digits = std::to_string(value);
  return Text(digits.begin(), digits.end());
}

// Offset from an opener to its partner; without a partner, -1 - opener.
int offsetTo(size_t opener, size_t partner) {
  // E.g. opener 4 and partner 9 give 5; opener 4 with no partner gives -5, a negative that differs
  // per opener.
  long long value = partner == kNone ? -1 - static_cast<long long>(opener)
                                     : static_cast<long long>(partner) - static_cast<long long>(opener);
  return static_cast<int>(value);
}

// The IFB condition loses a trailing ` THEN` or `)THEN` (keeping the `)`).
Text ifCondition(TextView rest) {
  // The length test keeps rest[size - 5] in range. `A>1 THEN` gives `A>1` and `(A>1)THEN` gives
  // `(A>1)`, while `XTHEN` stays whole.
  if (rest.size() > 4 && rest.substr(rest.size() - 4) == u"THEN") {
    char16_t before = rest[rest.size() - 5];
    if (isBlank(before)) return Text(trim(rest.substr(0, rest.size() - 5)));
    if (before == u')') return Text(rest.substr(0, rest.size() - 4));
  }
  return Text(rest);
}

// Holds references to the statements and events, so it lives only for one pairBlocks call and
// needs one event per statement.
class Pairing {
 public:
  Pairing(const std::vector<Text>& statements, const std::vector<BlockEvent>& events,
          Language language)
      : statements_(statements), events_(events), language_(language), n_(statements.size()) {
    out_.openerTexts.resize(n_);
    out_.parts.resize(n_);
    out_.paired.assign(n_, false);
    out_.handlerEnd.assign(n_, kNone);
    tryOfHandler_.assign(n_, kNone);
    // prefix_[g][i] is group g's openers minus closers over statements [0, i), so a range's
    // balance is a difference. E.g. with 8 statements, FOR at 3 and NEXT at 6 give
    // 0,0,0,0,1,1,1,0,0.
    for (int g = 0; g < kGroups; ++g) {
      prefix_[g].assign(n_ + 1, 0);
      for (size_t i = 0; i < n_; ++i)
        prefix_[g][i + 1] = prefix_[g][i] + groupDelta(events_[i], static_cast<Group>(g));
    }
    // Built backwards: entry i is the first NEXT with text at or after i, or kNone. The extra
    // entry at n_ lets settleFor read opener + 1 for the last statement.
    nextNextWithText_.assign(n_ + 1, kNone);
    for (size_t i = n_; i-- > 0;)
      nextNextWithText_[i] = events_[i] == BlockEvent::NextWithText ? i : nextNextWithText_[i + 1];
  }

  // Each closer pops the innermost open block of its kind. A closer, middle or ENDTRY with nothing
  // open is skipped and stays unpaired.
  PairedBlocks run() {
    for (size_t i = 0; i < n_; ++i) {
      switch (events_[i]) {
        case BlockEvent::IfOpen: ifs_.push_back({i, {}}); break;
        case BlockEvent::ElseIf:
          // Without an open IFB the ELSEIF scans like an opener of its own.
          if (ifs_.empty()) ifs_.push_back({i, {}});
          else ifs_.back().middles.push_back(i);
          break;
        case BlockEvent::Else:
        case BlockEvent::ElseWithText:
          // An ELSE outside any IFB is dropped here and judged by no level.
          if (!ifs_.empty()) ifs_.back().middles.push_back(i);
          break;
        case BlockEvent::EndIf:
          if (!ifs_.empty()) {
            settleIf(ifs_.back(), i);
            ifs_.pop_back();
          }
          break;
        case BlockEvent::SelectOpen: selects_.push_back({i, {}}); break;
        case BlockEvent::Case:
        case BlockEvent::Default:
          if (!selects_.empty()) selects_.back().middles.push_back(i);
          break;
        case BlockEvent::Selend:
          if (!selects_.empty()) {
            settleSelect(selects_.back(), i);
            selects_.pop_back();
          }
          break;
        case BlockEvent::ForOpen: fors_.push_back(i); break;
        case BlockEvent::Next: closeLoop(fors_, i, &Pairing::settleFor); break;
        case BlockEvent::WhileOpen: whiles_.push_back(i); break;
        case BlockEvent::Wend: closeLoop(whiles_, i, &Pairing::settleWhile); break;
        case BlockEvent::RepeatOpen: repeats_.push_back(i); break;
        // Reported on itself and never pushed, so no later closer can pair with it.
        case BlockEvent::RepeatWithText: fail(i, MessageId::RepeatWithText); break;
        case BlockEvent::Until: closeLoop(repeats_, i, &Pairing::settleRepeat); break;
        case BlockEvent::TryOpen: tries_.push_back(i); break;
        case BlockEvent::TryWithText: fail(i, MessageId::TryWithText); break;
        // The handler claims the innermost TRY, which leaves the TRY stack at once. The handler is
        // pushed even without a TRY, so a stray handler still takes the next ENDTRY.
        case BlockEvent::Handler:
          if (!tries_.empty()) {
            tryOfHandler_[i] = tries_.back();
            tries_.pop_back();
          }
          handlers_.push_back(i);
          break;
        case BlockEvent::EndTry:
          // ENDTRY closes the innermost open handler; its TRY is settled only if that handler
          // claimed one.
          if (!handlers_.empty()) {
            size_t handler = handlers_.back();
            handlers_.pop_back();
            out_.handlerEnd[handler] = i;
            if (size_t opener = tryOfHandler_[handler]; opener != kNone) settleTry(opener, handler, i);
          }
          break;
        // Settling here empties the stacks, so each function starts fresh.
        case BlockEvent::Fend: endSegment(i); break;
        default: break;
      }
    }
    // Statements after the last FEND form the final segment.
    endSegment(n_);
    return std::move(out_);
  }

 private:
  struct Level {
    size_t opener;
    std::vector<size_t> middles;
  };
  using LoopSettle = void (Pairing::*)(size_t opener, size_t closer, size_t segmentEnd);

  // The closer doubles as segment end, which only settleFor reads.
  void closeLoop(std::vector<size_t>& stack, size_t closer, LoopSettle settle) {
    if (stack.empty()) return;
    (this->*settle)(stack.back(), closer, closer);
    stack.pop_back();
  }

  // Everything still open when the function ends has no partner.
  void endSegment(size_t end) {
    // Partnerless IFB and SELECT levels still run their scans first, so ElseTwice or DefaultTwice
    // take precedence over the missing-closer message.
    for (const Level& level : ifs_) settleIf(level, kNone);
    for (const Level& level : selects_) settleSelect(level, kNone);
    for (size_t opener : fors_) settleFor(opener, kNone, end);
    for (size_t opener : whiles_) settleWhile(opener, kNone, end);
    for (size_t opener : repeats_) settleRepeat(opener, kNone, end);
    // A TRY still here never met a handler. An open handler settles its TRY with no ENDTRY, which
    // gives EndTryMissing unless the TRY part already steps over a block.
    for (size_t opener : tries_) fail(opener, MessageId::HandlerMissing);
    for (size_t handler : handlers_)
      if (size_t opener = tryOfHandler_[handler]; opener != kNone) settleTry(opener, handler, kNone);
    ifs_.clear();
    selects_.clear();
    fors_.clear();
    whiles_.clear();
    repeats_.clear();
    tries_.clear();
    handlers_.clear();
  }

  void fail(size_t opener, MessageId id) { out_.openerTexts[opener] = marker(id, language_); }

  // Runs one opener's routine; an unexpected failure becomes the routine's
  // own marker instead of ending the compile.
  template <typename Routine>
  void guarded(size_t opener, MessageId failure, Routine routine) {
    // Only std::exception and its subclasses are caught. Parts are reset so no half-filled entry
    // sits beside the marker.
    try {
      routine();
    } catch (const std::exception&) {
      out_.parts[opener] = std::monostate{};
      fail(opener, failure);
    }
  }

  TextView rest(size_t statement) const { return splitFirstWord(statements_[statement]).rest; }

  // The balance of every other block kind between `start` and `partner`; the
  // marker goes to `opener`.
  bool stepsOver(size_t opener, size_t start, size_t partner, Group own, TextView label) {
    // Starting after `start` and stopping before `partner` counts only the statements strictly
    // between them.
    size_t from = start + 1;
    for (int g = 0; g < kGroups; ++g) {
      // The own group is skipped because the stacks already balanced it; the first unbalanced
      // group in Group order names the marker.
      if (g == own || prefix_[g][partner] == prefix_[g][from]) continue;
      // E.g. IFB at 2, FOR at 3, ENDIF at 5: the For prefix is 0 at 3 and 1 at 4 and 5, so the
      // witness is the FOR at 3.
      size_t witness = lastZeroBefore(static_cast<Group>(g), from, partner);
      out_.openerTexts[opener] = marker(MessageId::StepsOverBlock, language_, label,
                                        trim(statements_[witness]));
      return true;
    }
    return false;
  }

  // Last position in [from, to) whose prefix equals the prefix at `from`.
  size_t lastZeroBefore(Group group, size_t from, size_t to) {
    // The sorted (prefix, position) index is built once per group on first use and reused
    // afterwards.
    auto& index = sortedPrefix_[group];
    if (index.empty()) {
      index.reserve(n_ + 1);
      for (size_t m = 0; m <= n_; ++m) index.emplace_back(prefix_[group][m], m);
      std::sort(index.begin(), index.end());
    }
    // The pair before the lower bound has the largest position under `to` with that value. It is
    // never before `from`, since `from` itself qualifies.
    auto it = std::lower_bound(index.begin(), index.end(), std::make_pair(prefix_[group][from], to));
    return std::prev(it)->second;
  }

  // Each ELSEIF of the level is settled as an opener too, with its own condition and offsets to
  // what follows it.
  void settleIf(const Level& level, size_t endIf) {
    // Suffix facts over the middles of this level: what the scan from each
    // opener (the IFB and every ELSEIF of the level) would meet.
    size_t nextElseIf = kNone, firstElse = kNone, secondElse = kNone, elseWithText = kNone;
    auto settle = [&](size_t opener) {
      guarded(opener, MessageId::IfRoutineFailed, [&] {
        // The earlier of a second ELSE and an ELSE with text picks the message, and either one
        // ends this opener's checks.
        size_t scanError = std::min(secondElse, elseWithText);
        if (scanError != kNone)
          return fail(opener, scanError == secondElse ? MessageId::ElseTwice : MessageId::ElseWithText);
        if (endIf == kNone) return fail(opener, MessageId::EndIfMissing);
        if (stepsOver(opener, opener, endIf, kIfGroup, kPairLabels[kIfGroup])) return;
        IfParts parts{ifCondition(rest(opener)), offsetTo(opener, nextElseIf),
                      offsetTo(opener, firstElse), offsetTo(opener, endIf)};
        out_.openerTexts[opener] = parts.condition + u"`" + decimal(parts.nextElseIf) + u"`" +
                                   decimal(parts.elsePart) + u"`" + decimal(parts.endIf);
        out_.parts[opener] = std::move(parts);
        if (firstElse != kNone) out_.paired[firstElse] = true;
        out_.paired[endIf] = true;
      });
    };
    // Walking backwards makes the four positions describe only what follows the middle being
    // visited. E.g. IFB 0, ELSEIF 2, ELSE 4, ENDIF 6: the ELSEIF gets offsets -3, 2 and 4, and the
    // IFB gets `2`4`6` after its condition.
    for (size_t k = level.middles.size(); k-- > 0;) {
      size_t middle = level.middles[k];
      switch (events_[middle]) {
        case BlockEvent::ElseIf:
          settle(middle);
          nextElseIf = middle;
          break;
        case BlockEvent::Else:
          // A second ELSE shifts the later one into secondElse, so only openers before both ELSEs
          // see the error.
          secondElse = firstElse;
          firstElse = middle;
          break;
        case BlockEvent::ElseWithText: elseWithText = middle; break;
        default: break;
      }
    }
    settle(level.opener);
  }

  void settleSelect(const Level& level, size_t selend) {
    size_t opener = level.opener;
    guarded(opener, MessageId::SelectRoutineFailed, [&] {
      size_t defaults = 0;
      for (size_t middle : level.middles) defaults += events_[middle] == BlockEvent::Default;
      if (defaults > 1) return fail(opener, MessageId::DefaultTwice);
      if (selend == kNone) return fail(opener, MessageId::SelendMissing);
      if (stepsOver(opener, opener, selend, kSelectGroup, kPairLabels[kSelectGroup])) return;
      // defaultPart keeps the no-partner value unless a DEFAULT appears. E.g. SELECT x at 10, CASE
      // 1,2 at 11, DEFAULT at 13 and SELEND at 15 give `x`1,1,2`3,DEFAULT`5,SELEND`.
      SelectParts parts{Text(rest(opener)), {}, offsetTo(opener, kNone), offsetTo(opener, selend)};
      Text text = parts.selector;
      for (size_t middle : level.middles) {
        int offset = offsetTo(opener, middle);
        if (events_[middle] == BlockEvent::Default) {
          parts.defaultPart = offset;
          text += u"`" + decimal(offset) + u",DEFAULT";
        } else {
          parts.cases.push_back({offset, Text(rest(middle))});
          text += u"`" + decimal(offset) + u"," + parts.cases.back().list;
        }
        out_.paired[middle] = true;
      }
      text += u"`" + decimal(parts.selend) + u",SELEND";
      out_.openerTexts[opener] = std::move(text);
      out_.parts[opener] = std::move(parts);
      out_.paired[selend] = true;
    });
  }

  void settleFor(size_t opener, size_t next, size_t segmentEnd) {
    guarded(opener, MessageId::ForRoutineFailed, [&] {
      TextView header = rest(opener);
      StatementParts parts;
      Text text;
      // The header is parsed before any pairing check, so a malformed header is reported first.
      if (isCountingFor(header)) {
        auto parsed = parseCountingFor(header);
        if (auto* error = std::get_if<MessageId>(&parsed)) return fail(opener, *error);
        auto& counting = std::get<ForCountParts>(parsed);
        counting.next = offsetTo(opener, next);
        text = counting.variable + u"`" + counting.start + u"`" + counting.end + u"`" +
               counting.step + u"`" + decimal(counting.next);
        parts = std::move(counting);
      } else {
        auto parsed = parseForIn(header);
        if (auto* error = std::get_if<MessageId>(&parsed)) return fail(opener, *error);
        auto& collection = std::get<ForInParts>(parsed);
        collection.next = offsetTo(opener, next);
        text = collection.variable + u"`" + collection.collection + u"`" + decimal(collection.next);
        parts = std::move(collection);
      }
      // A NEXT with text never closes a FOR, so it is looked for up to the NEXT, or up to the
      // segment end when there is none.
      size_t limit = next == kNone ? segmentEnd : next;
      if (nextNextWithText_[opener + 1] < limit) return fail(opener, MessageId::NextWithText);
      if (next == kNone) return fail(opener, MessageId::NextMissing);
      if (stepsOver(opener, opener, next, kForGroup, kPairLabels[kForGroup])) return;
      out_.openerTexts[opener] = std::move(text);
      out_.parts[opener] = std::move(parts);
      out_.paired[next] = true;
    });
  }

  // The unnamed third parameter only matches LoopSettle.
  void settleWhile(size_t opener, size_t wend, size_t) {
    guarded(opener, MessageId::WhileRoutineFailed, [&] {
      if (wend == kNone) return fail(opener, MessageId::WendMissing);
      if (stepsOver(opener, opener, wend, kWhileGroup, kPairLabels[kWhileGroup])) return;
      WhileParts parts{Text(rest(opener)), offsetTo(opener, wend)};
      out_.openerTexts[opener] = parts.condition + u"`" + decimal(parts.wend);
      out_.parts[opener] = std::move(parts);
      out_.paired[wend] = true;
    });
  }

  void settleRepeat(size_t opener, size_t until, size_t) {
    guarded(opener, MessageId::RepeatRoutineFailed, [&] {
      if (until == kNone) return fail(opener, MessageId::UntilMissing);
      if (stepsOver(opener, opener, until, kRepeatGroup, kPairLabels[kRepeatGroup])) return;
      // The condition comes from the UNTIL statement, not from REPEAT.
      RepeatParts parts{Text(rest(until)), offsetTo(opener, until)};
      out_.openerTexts[opener] = parts.condition + u"`" + decimal(parts.until);
      out_.parts[opener] = std::move(parts);
      out_.paired[until] = true;
    });
  }

  void settleTry(size_t opener, size_t handler, size_t endTry) {
    guarded(opener, MessageId::TryRoutineFailed, [&] {
      // The TRY part is checked before ENDTRY's presence, so a stepped-over block is reported even
      // when ENDTRY is missing.
      if (stepsOver(opener, opener, handler, kTryGroup, kPairLabels[kTryGroup])) return;
      if (endTry == kNone) return fail(opener, MessageId::EndTryMissing);
      if (stepsOver(opener, handler, endTry, kTryGroup, kHandlerLabel)) return;
      bool except = splitFirstWord(statements_[handler]).word == u"EXCEPT";
      // The handler offset is taken from the TRY and the ENDTRY offset from the handler. E.g. TRY
      // 3, FINALLY 7, ENDTRY 9 give `0 4 2`, separated by spaces, not backquotes.
      TryParts parts{except, offsetTo(opener, handler), offsetTo(handler, endTry)};
      out_.openerTexts[opener] = decimal(except ? 1 : 0) + u" " + decimal(parts.handler) + u" " +
                                 decimal(parts.endTry);
      out_.parts[opener] = parts;
      out_.paired[handler] = true;
      out_.paired[endTry] = true;
    });
  }

  const std::vector<Text>& statements_;
  const std::vector<BlockEvent>& events_;
  Language language_;
  size_t n_;
  PairedBlocks out_;
  // Each group's prefix sums have n_ + 1 entries.
  std::array<std::vector<int>, kGroups> prefix_;
  std::array<std::vector<std::pair<int, size_t>>, kGroups> sortedPrefix_;
  std::vector<size_t> nextNextWithText_;
  std::vector<Level> ifs_, selects_;
  // Open openers per kind; handlers_ holds FINALLY and EXCEPT positions waiting for an ENDTRY.
  std::vector<size_t> fors_, whiles_, repeats_, tries_, handlers_;
  std::vector<size_t> tryOfHandler_;  // the TRY that claimed each handler
};

}  // namespace

// Events must hold one entry per statement, since they are read at every statement index.
PairedBlocks pairBlocks(const std::vector<Text>& statements, const std::vector<BlockEvent>& events,
                        Language language) {
  return Pairing(statements, events, language).run();
}

bool leavesFinallyPart(const std::vector<BlockEvent>& events, size_t handler, size_t endTry) {
  int tries = 0, loops = 0;
  // Only statements strictly between the handler and endTry are read, bounded by the events' end
  // as well.
  for (size_t i = handler + 1; i < endTry && i < events.size(); ++i) {
    switch (events[i]) {
      case BlockEvent::Exit: return true;
      case BlockEvent::Break:
        // The counters are the depths of TRYs and loops opened inside the part, and `<= 0` also
        // counts a stray closer as being outside them. E.g. FINALLY, FOR, BREAK, NEXT gives false;
        // FINALLY, BREAK gives true.
        if (tries <= 0 && loops <= 0) return true;
        break;
      case BlockEvent::TryOpen: ++tries; break;
      case BlockEvent::EndTry: --tries; break;
      case BlockEvent::ForOpen:
      case BlockEvent::WhileOpen:
      case BlockEvent::RepeatOpen: ++loops; break;
      case BlockEvent::Next:
      case BlockEvent::Wend:
      case BlockEvent::Until: --loops; break;
      default: break;
    }
  }
  return false;
}

}  // namespace vorn::compiler
