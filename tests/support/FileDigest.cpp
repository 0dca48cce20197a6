/*
 * Reduces files to SHA-256 text so that a test can compare their state before and after some work.
 * The database variant joins one labelled line for the file and for each side file.
 */
#include "support/FileDigest.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <vector>

namespace panlark::test
{

std::string FileSha256(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    if (!in)
        return "absent";
    const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return "no digest";
    std::vector<char> buffer(1 << 16);
    // The last, short read fails but still delivers bytes, which gcount catches: 70000 bytes
    // arrive as 65536 and 4464, and the next read's 0 ends the loop.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
        EVP_DigestUpdate(context.get(), buffer.data(), static_cast<size_t>(in.gcount()));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_DigestFinal_ex(context.get(), digest, &size);
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < size; ++i)
    {
        // The high half comes first: 0xA7 becomes "a7".
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0xF];
    }
    return text;
}

std::string DatabaseDigests(const wxString& path)
{
    std::string text;
    for (const char* ending : {"", "-journal", "-wal", "-shm"})
        text += std::string(*ending ? ending : "file") + ": " + FileSha256(path + ending) + "\n";
    return text;
}

} // namespace panlark::test
