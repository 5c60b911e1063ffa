/*
 * Wraps a SQLite image in a sealed envelope and writes files so that they are replaced whole. seal
 * lays out the magic bytes, a fresh random salt and a fresh random nonce, then the libsodium
 * secretbox ciphertext with its tag. unseal checks the length and the magic, derives the key again
 * from the stored salt, and opens the box. Each file's key comes from the password and that file's
 * salt. writeFileAtomically goes through a TempFile, fsync and moveTo.
 */
#include "store/sealed.h"

#include <QFile>

#include <sodium.h>
#include <unistd.h>

#include <cstring>

#include "store/temp_files.h"

namespace store::sealed {

namespace {
constexpr char kMagic[8] = {'S', 'H', 'O', 'P', 'U', 'S', 'R', '1'};
constexpr int kSaltBytes = 16;
// The header is 8 magic bytes, a 16-byte salt and a 24-byte nonce, so 48 bytes. A 1000-byte image
// seals to 48 + 16 (tag) + 1000 = 1064 bytes.
constexpr int kHeaderBytes = int(sizeof kMagic) + kSaltBytes + int(crypto_secretbox_NONCEBYTES);

bool ready() {
  // sodium_init runs once and its result is kept. If it fails, seal returns an empty array and
  // unseal returns nullopt.
  static const bool ok = sodium_init() >= 0;
  return ok;
}

// The password is fixed in the program, so a keyed hash with the file's salt serves as the
// derivation: each file gets its own key and opening stays instant.
void deriveKey(const QString& password, const unsigned char* salt, unsigned char* key) {
  const QByteArray pw = password.toUtf8();
  crypto_generichash(key, crypto_secretbox_KEYBYTES, reinterpret_cast<const unsigned char*>(pw.constData()),
                     size_t(pw.size()), salt, kSaltBytes);
}
}  // namespace

QByteArray seal(const QByteArray& image, const QString& password) {
  if (!ready()) return {};
  QByteArray out(kHeaderBytes + int(crypto_secretbox_MACBYTES) + image.size(), Qt::Uninitialized);
  auto* p = reinterpret_cast<unsigned char*>(out.data());
  std::memcpy(p, kMagic, sizeof kMagic);
  unsigned char* salt = p + sizeof kMagic;
  unsigned char* nonce = salt + kSaltBytes;
  randombytes_buf(salt, kSaltBytes);
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  unsigned char key[crypto_secretbox_KEYBYTES];
  deriveKey(password, salt, key);
  crypto_secretbox_easy(p + kHeaderBytes, reinterpret_cast<const unsigned char*>(image.constData()),
                        size_t(image.size()), nonce, key);
  // The key is wiped as soon as the box is made, so it stays on the stack only briefly.
  sodium_memzero(key, sizeof key);
  return out;
}

std::optional<QByteArray> unseal(const QByteArray& file, const QString& password) {
  if (!ready()) return std::nullopt;
  // A file this short cannot hold a header and a tag, so it is rejected before any salt or nonce
  // is read from it.
  if (file.size() < kHeaderBytes + int(crypto_secretbox_MACBYTES)) return std::nullopt;
  if (std::memcmp(file.constData(), kMagic, sizeof kMagic) != 0) return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(file.constData());
  const unsigned char* salt = p + sizeof kMagic;
  const unsigned char* nonce = salt + kSaltBytes;
  unsigned char key[crypto_secretbox_KEYBYTES];
  deriveKey(password, salt, key);
  // The plaintext is the file minus the header and the 16-byte tag.
  QByteArray image(file.size() - kHeaderBytes - int(crypto_secretbox_MACBYTES), Qt::Uninitialized);
  const int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(image.data()), p + kHeaderBytes,
                                            size_t(file.size() - kHeaderBytes), nonce, key);
  sodium_memzero(key, sizeof key);
  // A wrong password, or any changed byte in the salt, nonce, tag or ciphertext, makes the open
  // fail, and the image is dropped.
  if (rc != 0) return std::nullopt;
  return image;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes) {
  TempFile tmp(path);
  if (!tmp.isOpen()) return false;
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(tmp.handle(), bytes.constData() + done, size_t(bytes.size() - done));
    // On an error or a write that makes no progress, the function returns false before moveTo, so
    // the target keeps its old contents.
    if (n <= 0) return false;
    done += n;
  }
  // The bytes are flushed before the rename, so the name never points at data still in the cache.
  return ::fsync(tmp.handle()) == 0 && tmp.moveTo(path);
}

}  // namespace store::sealed
