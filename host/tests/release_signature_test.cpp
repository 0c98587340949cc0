/*
 * Checks the pieces that decide whether an update may be installed and how its progress is
 * reported: signature verification, the text that gets signed, the built-in keys, base64 reading,
 * version comparison and the pacing of progress reports. Most tests are tables of inputs and exact
 * answers run through one loop, so a new case is usually one more row. The release signature tests
 * sign with the PEM keys from the test key folder and then check the result against a list of
 * trusted public keys. Error texts are compared in full, so a change of wording has to be made
 * here too.
 */
#include "update/release_signature.hpp"

#include <gtest/gtest.h>

#include "release_keys.hpp"
#include "text/base64.hpp"
#include "update/progress_pacer.hpp"
#include "update/version_order.hpp"

namespace {

using tessary::text::base64_decode;
using tessary::text::base64_encode;
using tessary::update::SignedFacts;

// Reads two digits at a time, so "af82" becomes the bytes 0xaf and 0x82. An empty text gives no
// bytes, a last unpaired digit is dropped, and std::stoi throws on a pair that does not start with
// a hex digit.
std::string bytes_of_hex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

// RFC 8032, section 7.1, tests 1 to 3.
struct Vector {
  // All three are hex texts; the test turns them into raw bytes before use.
  std::string key, message, signature;
};
const std::vector<Vector> kRfcVectors{
    {"d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
     "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e06522490155"
     "5fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b"},
    {"3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "72",
     "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da"
     "085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00"},
    {"fc51cd8e6218a1a38da47ed00230f0580816ed13ba3303ac5deb911548908025", "af82",
     "6291d657deec24024827e69c3abe01a30ce548a284743a445e3680d7db5ac3ac"
     "18ff9b538d16f290ae67f760984dc6594a7c15e9716ed28dc027beceea1ec40a"},
};

// Changes the lowest bit of one byte and leaves the length alone, so a refusal comes from the
// content and not from a size check. The position wraps around the length, and the text must not
// be empty because of the modulo.
std::string flipped(std::string bytes, std::size_t at) {
  bytes[at % bytes.size()] ^= 0x01;
  return bytes;
}

TEST(Ed25519, VerifiesThePublishedVectorsAndNothingTamperedWith) {
  for (const auto& [key_hex, message_hex, signature_hex] : kRfcVectors) {
    const auto key = bytes_of_hex(key_hex), message = bytes_of_hex(message_hex), signature = bytes_of_hex(signature_hex);
    EXPECT_TRUE(tessary::update::ed25519_verifies(key, message, signature)) << key_hex;
    EXPECT_FALSE(tessary::update::ed25519_verifies(key, message + "x", signature)) << key_hex;
    // An Ed25519 signature is two halves of 32 bytes. Byte 5 lies in the first half and byte 40,
    // on the next line, in the second, so damage to either one must be noticed.
    EXPECT_FALSE(tessary::update::ed25519_verifies(key, message, flipped(signature, 5))) << key_hex;
    EXPECT_FALSE(tessary::update::ed25519_verifies(key, message, flipped(signature, 40))) << key_hex;
    EXPECT_FALSE(tessary::update::ed25519_verifies(flipped(key, 3), message, signature)) << key_hex;
    EXPECT_FALSE(tessary::update::ed25519_verifies(key, message, signature.substr(1))) << "short signature";
    EXPECT_FALSE(tessary::update::ed25519_verifies(key.substr(1), message, signature)) << "short key";
  }
}

// The digest goes in with capital letters and comes out in small ones, so both spellings of a
// digest lead to the same signed bytes. Every line, the last included, ends in a newline; changing
// any of this text would invalidate signatures made over the old form.
TEST(ReleaseSignature, SignsOneCanonicalText) {
  EXPECT_EQ(tessary::update::canonical_release_text({"1.2.0", "x86_64", std::string(64, 'A'), 12345}),
            "application: Tessary-App\nversion: 1.2.0\narchitecture: x86_64\nsha256: " + std::string(64, 'a') +
                "\nsize: 12345\n");
}

TEST(ReleaseSignature, AcceptsOnlyASignatureByATrustedKeyOverTheseFacts) {
  const SignedFacts facts{"1.2.0", "x86_64", std::string(64, 'b'), 4096};
  // Signs the same canonical text that the check is expected to rebuild from the facts, and
  // returns base64, the form in which the check takes a signature.
  const auto signature_of = [](const std::string& pem, const SignedFacts& signed_facts) {
    return base64_encode(tessary::release::sign(pem, tessary::update::canonical_release_text(signed_facts)).value());
  };
  const auto trusted_pem = tessary::testing::release_key_pem();
  const auto untrusted_pem = tessary::testing::untrusted_key_pem();
  const auto trusted_key = base64_encode(tessary::release::public_key(trusted_pem).value());
  const auto untrusted_key = base64_encode(tessary::release::public_key(untrusted_pem).value());
  const auto good = signature_of(trusted_pem, facts);
  // Gives a changed copy of the facts. The signature is made over the copy while the check below
  // still gets the original facts, as if a valid signature had been moved to another release.
  const auto with = [&facts](auto change) {
    SignedFacts other = facts;
    change(other);
    return other;
  };
  struct Case {
    const char* what;
    std::string signature;
    // The key the release claims to be signed with, in base64; without a value, none was named.
    std::optional<std::string> key;
    std::string answer;  // empty: accepted
  };
  // Naming a key never grants trust: a trusted name on an untrusted signature still fails. The
  // changed architecture has an answer of its own, and since the facts passed to the check say
  // x86_64, the aarch64 in it can only be found by way of the signature. A changed version, size
  // or digest gets the general answer.
  const std::vector<Case> cases{
      {"good", good, std::nullopt, ""},
      {"good, key named", good, trusted_key, ""},
      {"unsigned", "", std::nullopt, "The update was refused: it is not signed"},
      {"not base64", "not base64!", std::nullopt, "The update was refused: its signature is malformed"},
      {"too short", base64_encode("short"), std::nullopt, "The update was refused: its signature is malformed"},
      {"untrusted key named", signature_of(untrusted_pem, facts), untrusted_key,
       "The update was refused: it is signed with a key this application does not trust (" + untrusted_key + ")"},
      {"untrusted key unnamed", signature_of(untrusted_pem, facts), std::nullopt,
       "The update was refused: its signature does not verify against the keys built into this application"},
      {"trusted key named, untrusted signer", signature_of(untrusted_pem, facts), trusted_key,
       "The update was refused: its signature does not verify against the keys built into this application"},
      {"another architecture", signature_of(trusted_pem, with([](SignedFacts& f) { f.architecture = "aarch64"; })),
       std::nullopt, "The update was refused: it is built for aarch64, this machine is x86_64"},
      {"another version", signature_of(trusted_pem, with([](SignedFacts& f) { f.version = "1.1.0"; })), std::nullopt,
       "The update was refused: its signature does not verify against the keys built into this application"},
      {"another size", signature_of(trusted_pem, with([](SignedFacts& f) { f.size = 4097; })), std::nullopt,
       "The update was refused: its signature does not verify against the keys built into this application"},
      {"another digest", signature_of(trusted_pem, with([](SignedFacts& f) { f.sha256 = std::string(64, 'c'); })),
       std::nullopt, "The update was refused: its signature does not verify against the keys built into this application"},
  };
  // The trusted list holds raw key bytes, unlike the base64 text in which a case names its key.
  const std::vector<std::string> trusted{tessary::release::public_key(trusted_pem).value()};
  for (const auto& [what, signature, key, answer] : cases) {
    const auto checked = tessary::update::check_release_signature(facts, signature, key, trusted);
    EXPECT_EQ(checked.ok() ? "" : checked.error(), answer) << what;
  }
}

TEST(ReleaseSignature, TheDevelopmentBuildTrustsTheTestKeyAlone) {
  // Compares the whole list, so an additional key fails the test just as a missing one does.
  EXPECT_EQ(tessary::update::built_in_release_keys(),
            std::vector<std::string>{tessary::release::public_key(tessary::testing::release_key_pem()).value()});
  EXPECT_TRUE(tessary::update::trusts_development_key());
}

TEST(Base64, ReadsOnlyTheCanonicalSpelling) {
  // Each byte string has one accepted spelling. In "Zg==" the g stands for 100000, whose last four
  // bits are unused and zero; the h of "Zh==" is 100001, which would decode to the same "f" if the
  // leftover bit were ignored.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
      {"", ""},
      {"Zg==", "f"},
      {"Zm8=", "fo"},
      {"Zm9v", "foo"},
      {"+/+/", "\xfb\xff\xbf"},
      {"Zh==", std::nullopt},      // padding bits not zero
      {"Zm9=", std::nullopt},      // padding bits not zero
      {"Zg=", std::nullopt},       // length
      {"Zg", std::nullopt},        // no padding
      {"Zm9v\n", std::nullopt},    // white space
      {"Zm 9v", std::nullopt},
      {"Z===", std::nullopt},
      {"=Zg=", std::nullopt},
      {"Zg==Zg==", std::nullopt},  // padding inside
      {"Zm-v", std::nullopt},      // the URL alphabet
  };
  for (const auto& [text, bytes] : cases) EXPECT_EQ(base64_decode(text), bytes) << text;
  EXPECT_EQ(base64_encode("foob"), "Zm9vYg==");
}

TEST(VersionOrder, ComparesNumberByNumber) {
  using std::strong_ordering;
  // Parts compare as numbers, so 1.10 is above 1.9.9, and missing parts count as zero, so 1.2
  // equals 1.2.0. A text with anything but numbers between single dots has no order at all, and
  // neither has a number too large for 64 bits.
  const std::vector<std::tuple<std::string, std::string, std::optional<strong_ordering>>> cases{
      {"0.0.26", "0.0.25", strong_ordering::greater},
      {"0.0.25", "0.0.25", strong_ordering::equal},
      {"0.0.9", "0.0.25", strong_ordering::less},
      {"1.10", "1.9.9", strong_ordering::greater},
      {"1.2", "1.2.0", strong_ordering::equal},
      {"1.2.0.1", "1.2", strong_ordering::greater},
      {"1.2.0-beta", "1.2.0", std::nullopt},
      {"v1.2", "1.2", std::nullopt},
      {"1..2", "1.2", std::nullopt},
      {"", "1", std::nullopt},
      {"1.2.", "1.2", std::nullopt},
      {"99999999999999999999", "1", std::nullopt},
  };
  for (const auto& [a, b, order] : cases) EXPECT_EQ(tessary::update::compare_versions(a, b), order) << a << " vs " << b;
}

TEST(ProgressPacer, ReportsTheFirstThenAtMostEveryIntervalAndTheLast) {
  using namespace std::chrono_literals;
  tessary::update::ProgressPacer pacer;
  // Made-up clock values let the test cover half a second without sleeping.
  const auto start = std::chrono::steady_clock::time_point{} + 1h;
  // The pacer remembers earlier reports, so the order of the rows matters. After the report at 0
  // ms, 249 ms is too early and 250 ms is due; 300 ms is again too early and 510 ms is due. The
  // piece at 520 ms comes only 10 ms later but completes the 100 bytes, so it is reported anyway.
  const std::vector<std::tuple<std::chrono::milliseconds, std::uint64_t, bool>> pieces{
      {0ms, 10, true}, {100ms, 20, false}, {249ms, 30, false}, {250ms, 40, true},
      {300ms, 50, false}, {510ms, 60, true}, {520ms, 100, true},
  };
  for (const auto& [at, received, due] : pieces) EXPECT_EQ(pacer.due(start + at, received, 100), due) << at.count();
}

}  // namespace
