#include "core/DocumentText.h"

#include <cstring>

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace DocumentText
{
namespace
{
// The white space the parser skips in every locale.
bool isSpace (char c) noexcept
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The ASCII characters the parser takes into a tag or attribute name.
bool isNameChar (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || c == '_' || c == '-' || c == ':' || c == '.';
}

bool isHexDigit (char c) noexcept
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// No overlong forms, surrogates or values above U+10FFFF: then every byte below 0x80 is a
// character of its own wherever the parser stands, so a byte scan sees the markup it sees.
bool isWellFormedUtf8 (const char* text, size_t numBytes) noexcept
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (text);

    for (size_t i = 0; i < numBytes;)
    {
        const auto lead = bytes[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        size_t extra = 0;
        uint32_t codePoint = 0, smallest = 0;

        if ((lead & 0xe0) == 0xc0)      { extra = 1; codePoint = lead & 0x1fu; smallest = 0x80; }
        else if ((lead & 0xf0) == 0xe0) { extra = 2; codePoint = lead & 0x0fu; smallest = 0x800; }
        else if ((lead & 0xf8) == 0xf0) { extra = 3; codePoint = lead & 0x07u; smallest = 0x10000; }
        else                            return false;

        if (numBytes - i <= extra)
            return false;

        for (size_t k = 1; k <= extra; ++k)
        {
            const auto next = bytes[i + k];

            if ((next & 0xc0) != 0x80)
                return false;

            codePoint = (codePoint << 6) | (next & 0x3fu);
        }

        if (codePoint < smallest || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return false;

        i += extra + 1;
    }

    return true;
}

// One pass over the text, mirroring how juce::XmlDocument reads each construct it accepts and
// refusing every construct where the parser would report an error, guess, or read differently
// (its error paths carry on reading at another level, which a scan cannot follow safely).
class Scanner
{
public:
    Scanner (const char* text, size_t numBytes) : position (text), end (text + numBytes) {}

    bool acceptsDocument()
    {
        if (! skipSpaceCommentsAndInstructions() || ! atStartTag())
            return false;

        for (int depth = 0;;)
        {
            if (depth == maxDepth)
                return false;

            bool empty = false;

            if (! readStartTag (empty))
                return false;

            if (empty && depth == 0)
                return true;

            if (! empty)
                ++depth;

            // Character data up to the next child element; close tags on the way may end the root.
            for (;;)
            {
                if (position == end)
                    return false;

                if (*position == '&')
                {
                    if (! readReference())
                        return false;

                    continue;
                }

                if (*position != '<')
                {
                    ++position;
                    continue;
                }

                if (startsWith ("<?"))
                {
                    // The parser skips an instruction in content together with the white space
                    // and comments around it; when text follows, it steps back to the
                    // instruction and starts again, for ever. Only markup may follow one.
                    if (! skipSpaceCommentsAndInstructions() || position == end || *position != '<')
                        return false;

                    continue;
                }

                if (skipped ("<!--", "-->") || skipped ("<![CDATA[", "]]>"))
                    continue;

                if (failed)
                    return false;

                if (startsWith ("</"))
                {
                    // The parser takes any close tag, up to the next '>', as the current element's.
                    if (! skipPast (2, ">"))
                        return false;

                    if (--depth == 0)
                        return true;

                    continue;
                }

                if (atStartTag())
                    break;

                return false;
            }
        }
    }

private:
    bool startsWith (const char* literal) const noexcept
    {
        const auto length = std::strlen (literal);
        return (size_t) (end - position) >= length && std::memcmp (position, literal, length) == 0;
    }

    bool startsWithIgnoringCase (const char* lowerCaseLiteral) const noexcept
    {
        const auto length = std::strlen (lowerCaseLiteral);

        if ((size_t) (end - position) < length)
            return false;

        for (size_t i = 0; i < length; ++i)
        {
            const auto c = position[i];

            if ((c >= 'A' && c <= 'Z' ? (char) (c - 'A' + 'a') : c) != lowerCaseLiteral[i])
                return false;
        }

        return true;
    }

    // Moves past the first `terminator` found after skipping `offset` bytes.
    bool skipPast (size_t offset, const char* terminator) noexcept
    {
        const auto length = std::strlen (terminator);

        for (auto* p = position + offset; (size_t) (end - p) >= length; ++p)
        {
            if (std::memcmp (p, terminator, length) == 0)
            {
                position = p + length;
                return true;
            }
        }

        return false;
    }

    // True when a construct opened by `opening` was skipped; an unclosed one sets `failed`.
    bool skipped (const char* opening, const char* closing) noexcept
    {
        if (! startsWith (opening))
            return false;

        if (! skipPast (std::strlen (opening), closing))
        {
            failed = true;
            return false;
        }

        return true;
    }

    bool skipSpaceCommentsAndInstructions() noexcept
    {
        for (;;)
        {
            while (position != end && isSpace (*position))
                ++position;

            if (skipped ("<!--", "-->") || skipped ("<?", "?>"))
                continue;

            return ! failed;
        }
    }

    bool atStartTag() const noexcept
    {
        return end - position >= 2 && position[0] == '<' && isNameChar (position[1]);
    }

    void skipName() noexcept
    {
        while (position != end && isNameChar (*position))
            ++position;
    }

    void skipSpace() noexcept
    {
        while (position != end && isSpace (*position))
            ++position;
    }

    // At "<name": the tag with its attributes, up to and including '>' or "/>".
    bool readStartTag (bool& empty)
    {
        ++position;
        skipName();

        for (int attributes = 0;; ++attributes)
        {
            skipSpace();

            if (position == end)
                return false;

            if (*position == '>')
            {
                ++position;
                empty = false;
                return true;
            }

            if (startsWith ("/>"))
            {
                position += 2;
                empty = true;
                return true;
            }

            if (attributes == maxAttributesPerElement || ! isNameChar (*position))
                return false;

            skipName();
            skipSpace();

            if (position == end || *position != '=')
                return false;

            ++position;
            skipSpace();

            if (position == end || (*position != '"' && *position != '\''))
                return false;

            const auto quote = *position++;

            for (;;)
            {
                if (position == end)
                    return false;

                if (*position == quote)
                {
                    ++position;
                    break;
                }

                if (*position == '&')
                {
                    if (! readReference())
                        return false;
                }
                else
                {
                    ++position;
                }
            }
        }
    }

    // At '&': a predefined entity or a character reference, in the forms the parser reads to
    // their ';' and no further. Any other name would be looked up in a DOCTYPE, and the parser
    // reads a malformed reference past its end, into the markup that follows.
    bool readReference()
    {
        ++position;

        for (const auto* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        {
            if (startsWithIgnoringCase (name))
            {
                position += std::strlen (name);
                return true;
            }
        }

        if (position == end || *position != '#')
            return false;

        ++position;
        const bool hex = position != end && (*position == 'x' || *position == 'X');

        if (hex)
            ++position;

        const int maxDigits = hex ? 8 : 12;
        int digits = 0;

        while (position != end && (hex ? isHexDigit (*position) : (*position >= '0' && *position <= '9')))
        {
            if (++digits > maxDigits)
                return false;

            ++position;
        }

        if (digits == 0 || position == end || *position != ';')
            return false;

        ++position;
        return true;
    }

    const char* position;
    const char* const end;
    bool failed = false;
};

// The parser stops at the first zero byte, and so does the scan.
size_t lengthUpToZero (const char* text, size_t numBytes) noexcept
{
    const auto* zero = static_cast<const char*> (std::memchr (text, 0, numBytes));
    return zero != nullptr ? (size_t) (zero - text) : numBytes;
}

// Bytes as JUCE's file parser takes them: UTF-16 after its byte-order mark, otherwise UTF-8
// without a leading byte-order mark.
juce::String decode (const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const char*> (bytes.getData());
    auto size = bytes.getSize();

    if (size >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data)
                      || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (data)))
        return juce::String::createStringFromData (data, (int) size);

    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data))
    {
        data += 3;
        size -= 3;
    }

    // Malformed UTF-8 is kept as it is, for isSafeToParse to refuse.
    return juce::String (juce::CharPointer_UTF8 (data), juce::CharPointer_UTF8 (data + size));
}

std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file)
{
    if (file.getFullPathName().isEmpty())
        return {};

    juce::MemoryBlock bytes;

   #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come; the checks
    // are made on the opened file, so nothing can be swapped in between check and read.
    const auto descriptor = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);

    if (descriptor < 0)
        return {};

    struct Closer
    {
        int fd;
        ~Closer() { ::close (fd); }
    } closer { descriptor };

    struct stat info {};

    if (::fstat (descriptor, &info) != 0 || ! S_ISREG (info.st_mode) || (uint64_t) info.st_size > maxBytes)
        return {};

    // One byte more than the size found is asked for: a file that grows meanwhile is refused
    // rather than cut short.
    const auto expected = (size_t) info.st_size;
    bytes.setSize (expected + 1);
    size_t total = 0;

    while (total < bytes.getSize())
    {
        const auto count = ::read (descriptor, static_cast<char*> (bytes.getData()) + total, bytes.getSize() - total);

        if (count < 0 && errno == EINTR)
            continue;

        if (count < 0)
            return {};

        if (count == 0)
            break;

        total += (size_t) count;
    }

    if (total > expected)
        return {};
   #else
    if (! file.existsAsFile() || file.getSize() > (juce::int64) maxBytes)
        return {};

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    bytes.setSize (maxBytes + 1);
    const auto count = in.read (bytes.getData(), (int) bytes.getSize());

    if (count < 0 || (size_t) count > maxBytes)
        return {};

    const auto total = (size_t) count;
   #endif

    bytes.setSize (total);
    return bytes;
}
} // namespace

bool isSafeToParse (const char* utf8, size_t numBytes)
{
    if (utf8 == nullptr)
        return false;

    numBytes = lengthUpToZero (utf8, numBytes);
    return numBytes <= maxBytes && isWellFormedUtf8 (utf8, numBytes) && Scanner (utf8, numBytes).acceptsDocument();
}

bool isSafeToParse (const juce::String& text)
{
    return isSafeToParse (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    return isSafeToParse (text) ? juce::parseXML (text) : nullptr;
}

std::optional<juce::String> readFile (const juce::File& file)
{
    if (const auto bytes = readRegularFile (file))
        return decode (*bytes);

    return {};
}

std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file)
{
    if (const auto text = readFile (file))
        return parse (*text);

    return nullptr;
}
} // namespace DocumentText
