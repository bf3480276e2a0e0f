/*
 * Checks PBKDF2 key derivation, AES-256 in CBC mode and the random source, using published
 * vectors, round trips and malformed input. The one-call functions and the streaming classes are
 * held to the same results, so chunk boundaries must not affect the output. A stream is built from
 * key and IV, takes any number of Update calls that append to an output vector, and ends with one
 * Finish, after which it refuses further use. Padding is on by default; CbcPadding::None demands
 * whole blocks and lets the tests build or inspect raw ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/errors.h"
#include "platform/storage/aes_cbc.h"
#include "platform/storage/pbkdf2.h"
#include "platform/storage/secure_random.h"
#include "platform/storage/storage_errors.h"

namespace {

using Platform::AesCbcDecryptor;
using Platform::AesCbcEncryptor;
using Platform::CbcPadding;
using Platform::CryptoError;
using Bytes = std::vector<uint8_t>;

// Reads two digits per byte, so "0c60" gives 0x0c and 0x60. The i + 1 bound keeps substr from
// taking half a pair at the end.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

template <class Container>
Bytes ToVector(const Container& c) {
    // Copying into Bytes lets a derived key be compared with a plain vector whatever container it
    // comes in.
    return Bytes(c.begin(), c.end());
}

// The RFC's 16777216-iteration vector is left out: it takes seconds and checks nothing the
// 4096-iteration ones do not.
TEST(Pbkdf2Test, MatchesTheRfc6070Vectors) {
    struct Case {
        std::string password, salt;
        int iterations;
        std::string expected;
    };
    // The requested key length comes from the expected value: 40 digits ask for 20 bytes, one
    // SHA-1 output, while 50 digits ask for 25 and so need a second output cut short. The last
    // case passes explicit lengths because a plain literal would end at its embedded zero byte.
    const Case cases[] = {
        {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iterations);
        Bytes expected = FromHex(c.expected);
        auto key =
            Platform::Pbkdf2HmacSha1(c.password, Platform::AsBytes(c.salt), c.iterations, expected.size());
        EXPECT_EQ(ToVector(key), expected);
    }
}

TEST(Pbkdf2Test, RefusesMeaninglessArguments) {
    auto salt = Platform::AsBytes("salt");
    // Each refused call has a single bad argument beside valid ones, so the exception can be put
    // down to that argument.
    EXPECT_THROW(Platform::Pbkdf2HmacSha1("pw", salt, 0, 32), Platform::ArgumentOutOfRangeError);
    EXPECT_THROW(Platform::Pbkdf2HmacSha1("pw", salt, 1000, 0), Platform::ArgumentOutOfRangeError);
    EXPECT_EQ(Platform::Pbkdf2HmacSha1("", {}, 1, 32).size(), 32u) << "empty password and salt are allowed";
}

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt) and F.2.6 (CBC-AES256.Decrypt).
const Bytes k_NistKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Bytes k_NistIv = FromHex("000102030405060708090a0b0c0d0e0f");
// Four blocks of 16 bytes, so the vectors can run without padding.
const Bytes k_NistPlain = FromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const Bytes k_NistCipher = FromHex(
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

// Feeds the input in pieces of the given size.
template <class Stream>
Bytes Streamed(Stream& stream, const Bytes& in, std::size_t piece) {
    // The last piece is whatever remains: 64 bytes in pieces of 33 go in as 33 and 31. Empty input
    // makes no Update call and goes straight to Finish. The piece size must not be 0, or the loop
    // would not advance.
    Bytes out;
    for (std::size_t i = 0; i < in.size(); i += piece)
        stream.Update(std::span<const uint8_t>(in).subspan(i, std::min(piece, in.size() - i)), out);
    stream.Finish(out);
    return out;
}

TEST(AesCbcTest, MatchesTheNistVectorsWholeAndInChunks) {
    EXPECT_EQ(Platform::AesCbcEncrypt(k_NistKey, k_NistIv, k_NistPlain, CbcPadding::None), k_NistCipher);
    EXPECT_EQ(Platform::AesCbcDecrypt(k_NistKey, k_NistIv, k_NistCipher, CbcPadding::None), k_NistPlain);
    // Sizes 1 and 7 force partial blocks to be carried from call to call, 16 matches the block
    // size, and 33 covers two blocks plus one byte to carry.
    for (std::size_t piece : {1u, 7u, 16u, 33u}) {
        SCOPED_TRACE(piece);
        AesCbcEncryptor encryptor(k_NistKey, k_NistIv, CbcPadding::None);
        EXPECT_EQ(Streamed(encryptor, k_NistPlain, piece), k_NistCipher);
        AesCbcDecryptor decryptor(k_NistKey, k_NistIv, CbcPadding::None);
        EXPECT_EQ(Streamed(decryptor, k_NistCipher, piece), k_NistPlain);
    }
}

TEST(AesCbcTest, PaddingAlwaysAddsOneToSixteenBytesAndRoundTrips) {
    Bytes message;
    for (std::size_t n = 0; n <= 48; ++n) {
        SCOPED_TRACE(n);
        Bytes cipher = Platform::AesCbcEncrypt(k_NistKey, k_NistIv, message);
        // Padding rounds up to the next whole block even when the message is already aligned: 0
        // and 15 bytes give 16, 16 bytes give 32.
        EXPECT_EQ(cipher.size(), 16 * (n / 16 + 1));
        EXPECT_EQ(Platform::AesCbcDecrypt(k_NistKey, k_NistIv, cipher), message);
        AesCbcEncryptor encryptor(k_NistKey, k_NistIv);
        EXPECT_EQ(Streamed(encryptor, message, 5), cipher);
        AesCbcDecryptor decryptor(k_NistKey, k_NistIv);
        // A decryptor cannot know that a block is the last one, and so holds the padding, until
        // Finish is called. Small pieces put that hand-over to the test.
        EXPECT_EQ(Streamed(decryptor, cipher, 3), message);
        // Grows the message by one byte per pass, so n stays equal to its length. The cast wraps
        // at 256: for n = 7, 259 becomes 3.
        message.push_back(static_cast<uint8_t>(n * 37));
    }
    // The padding of a block-aligned message is a whole block of 16s: the raw chain shows it.
    Bytes cipher = Platform::AesCbcEncrypt(k_NistKey, k_NistIv, k_NistPlain);
    Bytes raw = Platform::AesCbcDecrypt(k_NistKey, k_NistIv, cipher, CbcPadding::None);
    EXPECT_EQ(Bytes(raw.end() - 16, raw.end()), Bytes(16, 16));
}

TEST(AesCbcTest, BadPaddingIsAnError) {
    // Final blocks whose padding is malformed, enciphered raw and then deciphered with padding.
    Bytes zeroPad(16, 0x00), tooLong(16, 0x11), inconsistent(16, 0x04), notPadding(16, 0x41);
    // The last byte still claims four bytes of padding, but one of those four is now 3. Of the
    // other blocks, 0x00 is below the valid range of 1 to 16, and 0x11 (17) and 0x41 (65) are
    // above it.
    inconsistent[13] = 0x03;
    for (const Bytes& last : {zeroPad, tooLong, inconsistent, notPadding}) {
        Bytes plain = k_NistPlain;
        plain.insert(plain.end(), last.begin(), last.end());
        // Without CbcPadding::None the encryptor would add a valid padding block after the crafted
        // one, and the decryption below would succeed.
        Bytes cipher = Platform::AesCbcEncrypt(k_NistKey, k_NistIv, plain, CbcPadding::None);
        try {
            Platform::AesCbcDecrypt(k_NistKey, k_NistIv, cipher);
            ADD_FAILURE() << "padding byte " << int(last.back()) << " was accepted";
        } catch (const CryptoError& e) {
            EXPECT_STREQ(e.what(), "The deciphered data has invalid padding");
        }
    }
    Bytes valid = k_NistPlain;
    // Only the three trailing 3s count as padding. The 13 bytes before them are data, so 80 bytes
    // become 77.
    valid.insert(valid.end(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 3, 3, 3});
    Bytes cipher = Platform::AesCbcEncrypt(k_NistKey, k_NistIv, valid, CbcPadding::None);
    EXPECT_EQ(Platform::AesCbcDecrypt(k_NistKey, k_NistIv, cipher).size(), valid.size() - 3);
}

TEST(AesCbcTest, ShortMisalignedInputsAndWrongLengthsAreErrors) {
    Bytes cipher = Platform::AesCbcEncrypt(k_NistKey, k_NistIv, k_NistPlain);
    // The full cipher text is 80 bytes. A cut at 64 is not listed, since whole blocks pass the
    // length check and would be judged by their padding instead. Length 0 fails because padded
    // data has at least one block.
    for (std::size_t length : {0u, 1u, 15u, 17u, 63u}) {
        SCOPED_TRACE(length);
        EXPECT_THROW(
            Platform::AesCbcDecrypt(k_NistKey, k_NistIv, std::span<const uint8_t>(cipher).first(length)),
            CryptoError);
    }
    EXPECT_THROW(Platform::AesCbcDecrypt(k_NistKey, k_NistIv,
                                         std::span<const uint8_t>(k_NistCipher).first(20), CbcPadding::None),
                 CryptoError);
    EXPECT_THROW(Platform::AesCbcEncrypt(k_NistKey, k_NistIv, std::span<const uint8_t>(k_NistPlain).first(20),
                                         CbcPadding::None),
                 CryptoError);
    // Without padding, zero blocks is a valid length and gives an empty result, unlike the padded
    // case above.
    EXPECT_TRUE(Platform::AesCbcDecrypt(k_NistKey, k_NistIv, Bytes{}, CbcPadding::None).empty());

    const Bytes shortKey(31, 1), longKey(33, 1), shortIv(15, 1), longIv(17, 1);
    // Returns the parameter name carried by the exception, so a wrong key and a wrong IV can be
    // told apart. An exception of another type escapes and fails the test. The lengths tried are
    // one byte either side of 32 and 16.
    auto paramOf = [](auto&& make) {
        try {
            make();
        } catch (const Platform::ArgumentError& e) {
            return e.paramName();
        }
        return std::string("no error");
    };
    EXPECT_EQ(paramOf([&] { AesCbcEncryptor(shortKey, k_NistIv); }), "key");
    EXPECT_EQ(paramOf([&] { AesCbcDecryptor(longKey, k_NistIv); }), "key");
    EXPECT_EQ(paramOf([&] { AesCbcEncryptor(k_NistKey, shortIv); }), "iv");
    EXPECT_EQ(paramOf([&] { AesCbcDecryptor(k_NistKey, longIv); }), "iv");
}

TEST(AesCbcTest, AFinishedStreamRefusesMoreInput) {
    AesCbcEncryptor encryptor(k_NistKey, k_NistIv);
    Bytes out;
    encryptor.Finish(out);
    // An empty message still produces one block, made up entirely of padding.
    EXPECT_EQ(out.size(), 16u);
    EXPECT_THROW(encryptor.Update(k_NistPlain, out), Platform::InvalidOperationError);
    EXPECT_THROW(encryptor.Finish(out), Platform::InvalidOperationError);

    AesCbcDecryptor decryptor(k_NistKey, k_NistIv);
    // With no input there is no padding block to check, so Finish fails. The Update below shows
    // that a failed Finish closes the stream as well.
    EXPECT_THROW(decryptor.Finish(out), CryptoError);
    Bytes more;
    EXPECT_THROW(decryptor.Update(k_NistCipher, more), Platform::InvalidOperationError);
}

TEST(SecureRandomTest, FillsWithFreshBytes) {
    Bytes a = Platform::SecureRandomBytes(32), b = Platform::SecureRandomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    // Two independent 32-byte draws match with a chance of 1 in 2^256, so this comparison does not
    // make the test flaky.
    EXPECT_NE(a, b);
    EXPECT_NE(a, Bytes(32, 0));
    EXPECT_TRUE(Platform::SecureRandomBytes(0).empty());
}

}  // namespace
