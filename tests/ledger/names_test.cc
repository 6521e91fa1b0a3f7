/*
 * Checks the name list in memory and on disk: looking names up, adding them, and loading and
 * saving the three files that hold them. The lookup tests build a list directly and answer its
 * offers from a script of keys, while the file tests lay out the bytes by hand. Names are numbered
 * from 1, and name n sits in record n + 1 of NAMES1.ACT and NAMES2.ACT.
 */
#include "ledger/names.h"

#include <gtest/gtest.h>

#include <optional>


#include "helpers/text_order.h"
#include "ledger/damage.h"
#include "ledger_fixture.h"
#include "support/book_writes.h"

namespace qb::ledger {
namespace {

using machine::Key;
using test::concat;
using test::le16;
using test::pad;
using test::Raw;
using test::text_bytes;

// Slot 0 of the texts and of the order is a placeholder, so a name's number is also its index. The
// resize gives the order one slot for each text, slot 0 included.
Names names_of(std::vector<std::string> list) {
  Names n;
  n.name_text = {""};
  n.name_text.insert(n.name_text.end(), list.begin(), list.end());
  n.name_count = n.names_at_start = static_cast<int>(list.size());
  n.name_order = helpers::sort_index(n.name_text, n.name_count);
  n.name_order.resize(n.name_text.size());
  return n;
}

const Key kEnter = Key::character(machine::key_char::kEnter);
const Key kEsc = Key::character(machine::key_char::kEscape);
const Key kOther = Key::character('X');
const Key kLeft = Key::extended_key(machine::scan::kLeft);

TEST(FindName, PrefixLookupAndTheF9Rule) {
  struct Case {
    const char* typed;
    bool f9;
    std::vector<Key> keys;
    LookupOutcome outcome;
    const char* found;
    std::vector<std::string> shown;
  };
  using O = LookupOutcome;
  // With F9 only a whole name matches, so SMI is offered nothing. Without it a prefix offers its
  // matches in sorted order, SMITH (number 3) before SMITHSON (number 1). Enter takes the offer,
  // Left steps back or repeats the first one, Esc gives up, and X moves on until the matches run
  // out.
  const std::vector<Case> cases{
      {"SMI", true, {}, O::NotFound, "", {}},
      {"SMITH", true, {}, O::Found, "SMITH", {}},
      {"smithson", false, {}, O::Found, "SMITHSON", {}},
      {"SMI", false, {kEnter}, O::Found, "SMITH", {"SMITH"}},
      {"SMI", false, {kOther, kOther}, O::NotFound, "", {"SMITH", "SMITHSON"}},
      {"SMI", false, {kOther, kLeft, kEnter}, O::Found, "SMITH", {"SMITH", "SMITHSON", "SMITH"}},
      {"A", false, {kLeft, kEsc}, O::Abandoned, "", {"ADAMS", "ADAMS"}},
      {"Z", false, {}, O::NotFound, "", {}},
  };
  Names names = names_of({"SMITHSON", "JONES", "SMITH", "ADAMS", "SMYTHE"});
  for (const auto& c : cases) {
    std::vector<std::string> shown;
    std::size_t next = 0;
    auto offer = [&](int n) {
      shown.push_back(names.name_text[static_cast<std::size_t>(n)]);
      // Running out of scripted keys counts as a failure, and Esc then ends the lookup instead of
      // letting it go on asking.
      if (next >= c.keys.size()) {
        ADD_FAILURE() << c.typed << ": offered more than expected";
        return kEsc;
      }
      return c.keys[next++];
    };
    LookupResult r = find_name(names, c.typed, c.f9, offer);
    EXPECT_EQ(r.outcome, c.outcome) << c.typed;
    if (r.found()) {
      EXPECT_EQ(names.name_text[static_cast<std::size_t>(r.index)], c.found) << c.typed;
    }
    EXPECT_EQ(shown, c.shown) << c.typed;
  }
}

TEST(AddName, JoinsTheOrderAtOnceAndStopsAtFiveHundred) {
  Names names = names_of({"SMITHSON", "SMITH"});
  auto added = add_name(names, "SMI");
  ASSERT_EQ(added, 3);
  // SMI is appended as number 3 but sorts ahead of SMITH (2) and SMITHSON (1), whose numbers stay
  // as they were.
  EXPECT_EQ(names.name_order, (std::vector<int>{0, 3, 2, 1}));
  auto never = [](int) { return kEsc; };
  LookupResult r = find_name(names, "SMI", true, never);
  EXPECT_TRUE(r.found());
  EXPECT_EQ(r.index, 3);

  std::vector<std::string> many;
  // Starting at 499 leaves room for exactly one more name.
  for (int i = 0; i < 499; ++i) many.push_back("NAME " + std::to_string(i));
  Names full = names_of(many);
  EXPECT_EQ(add_name(full, "FIVE HUNDRED"), 500);
  EXPECT_EQ(add_name(full, "ONE TOO MANY"), std::nullopt);
  EXPECT_EQ(full.name_count, 500);
  EXPECT_EQ(full.name_text.size(), 501u);
}

// A two-byte length, low byte first, then the text padded with spaces, which leaves 28 bytes for
// the name. ADAMS is 5, 0, its five letters and 23 spaces.
Raw name_record(const std::string& name) { return pad(concat({le16(static_cast<int>(name.size())), text_bytes(name)}), 30, ' '); }

class NameFiles : public test::LedgerTest {
 protected:
  void install_two() {
    write_raw("NAMES1.ACT", concat({Raw(30, 0), name_record("SMITHSON"), name_record("ADAMS")}));
    // ADAMS: "12 MAIN ST", empty second line, "SALEM", "OR", "97301", empty, empty.
    Raw adams = pad(concat({le16(10), le16(1), le16(5), le16(2), le16(5), le16(1), le16(1),
                            text_bytes("12 MAIN ST SALEMOR97301  ")}),
                    104, ' ');
    // Record 1 carries the name count, and its filler shows whether a save disturbs the rest. An
    // address is seven two-byte lengths, then 90 bytes of text run together. An empty field is
    // stored as length 1 and one space, so ADAMS uses 10+1+5+2+5+1+1 = 25 text bytes.
    addresses_ = concat({pad(le16(2), 104, 'h'), pad(concat({le16(1), le16(1), le16(1), le16(1), le16(1), le16(1), le16(1)}), 104, ' '), adams});
    write_raw("NAMES2.ACT", addresses_);
    write_raw("NAMSORT.ACT", concat({le16(2), le16(1)}));
  }
  Raw addresses_;
};

TEST_F(NameFiles, LoadsReadsAddressesAndSavesAdditions) {
  install_two();
  Names names = load_names(machine.dos, Drives{});
  ASSERT_EQ(names.name_count, 2);
  EXPECT_EQ(names.name_text[2], "ADAMS");
  EXPECT_EQ(names.name_order, (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(read_address(machine.dos, Drives{}, names, 2), (Address{"12 MAIN ST", "", "SALEM", "OR", "97301", "", ""}));
  EXPECT_EQ(read_address(machine.dos, Drives{}, names, 1), Address{});

  std::string long_name(30, 'Q');
  ASSERT_EQ(add_name(names, "SMI"), 3);
  ASSERT_EQ(add_name(names, long_name), 4);
  EXPECT_EQ(read_address(machine.dos, Drives{}, names, 3), Address{});  // not yet written
  WriteBatch batch;
  // Record 1 is read and handed over because only its count may change, from 2 to 4.
  put_added_names(names, Drives{}, machine.dos.open_record("A:NAMES2.ACT", kAddressRecordLength)->read(1), batch);
  test::commit_to_book(dir.path(), batch);

  Raw texts = read_raw("NAMES1.ACT");
  ASSERT_EQ(texts.size(), 5u * 30);
  EXPECT_EQ(Raw(texts.begin() + 90, texts.begin() + 120), name_record("SMI"));
  // The 30 letters are cut to the 28 that fit, and the stored length says 28 too.
  EXPECT_EQ(Raw(texts.begin() + 120, texts.end()), concat({le16(28), text_bytes(std::string(28, 'Q'))}));
  Raw addresses = read_raw("NAMES2.ACT");
  ASSERT_EQ(addresses.size(), 5u * 104);
  Raw empty_fields = concat({le16(1), le16(1), le16(1), le16(1), le16(1), le16(1), le16(1), Raw(90, ' ')});
  EXPECT_EQ(Raw(addresses.begin() + 312, addresses.begin() + 416), empty_fields);
  EXPECT_EQ(Raw(addresses.begin() + 416, addresses.end()), empty_fields);
  EXPECT_EQ(Raw(addresses.begin(), addresses.begin() + 2), le16(4));
  // The rest of record 1 and the existing names' addresses are untouched.
  EXPECT_EQ(Raw(addresses.begin() + 2, addresses.begin() + 312), Raw(addresses_.begin() + 2, addresses_.end()));
  // The file has no entry for slot 0, so it starts directly with ADAMS (2).
  EXPECT_EQ(read_raw("NAMSORT.ACT"), concat({le16(2), le16(4), le16(3), le16(1)}));

  Names again = load_names(machine.dos, Drives{});
  EXPECT_EQ(again.name_text[4], std::string(28, 'Q'));
  EXPECT_EQ(again.name_order, (std::vector<int>{0, 2, 4, 3, 1}));
}

TEST_F(NameFiles, DamagedNamesAreReported) {
  struct Case {
    const char* what;
    const char* file;
    std::optional<Raw> bytes;  // nothing: the file is missing
  };
  const std::vector<Case> cases{
      {"NAMES2.ACT missing", "NAMES2.ACT", std::nullopt},
      {"NAMES2.ACT empty", "NAMES2.ACT", Raw{}},
      {"NAMES1.ACT missing", "NAMES1.ACT", std::nullopt},
      {"NAMSORT.ACT missing", "NAMSORT.ACT", std::nullopt},
      {"count past the end", "NAMES2.ACT", pad(le16(3), 104)},
      {"count above 500", "NAMES2.ACT", pad(le16(600), 104)},
      {"order outside the names", "NAMSORT.ACT", concat({le16(2), le16(7)})},
      {"order too short", "NAMSORT.ACT", le16(2)},
      {"name longer than its field", "NAMES1.ACT", concat({Raw(30, 0), pad(le16(40), 30, 'A'), name_record("ADAMS")})},
  };
  for (const auto& c : cases) {
    // Each round starts from whole files, so damage from one case cannot cause the throw in the
    // next.
    install_two();
    if (c.bytes) write_raw(c.file, *c.bytes);
    else std::filesystem::remove(dir / c.file);
    EXPECT_THROW(load_names(machine.dos, Drives{}), LedgerDamage) << c.what;
    EXPECT_EQ(std::filesystem::exists(dir / c.file), c.bytes.has_value()) << c.what << ": never created";
  }
  install_two();
  Raw bad = addresses_;
  bad[208] = 95;  // field 2 of ADAMS runs past the record
  write_raw("NAMES2.ACT", bad);
  // Loading still succeeds; the damage shows only when the address is read, as a length of 95
  // exceeds the 90 text bytes.
  Names names = load_names(machine.dos, Drives{});
  EXPECT_THROW(read_address(machine.dos, Drives{}, names, 2), LedgerDamage);
}

}  // namespace
}  // namespace qb::ledger
