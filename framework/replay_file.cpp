#include "framework/replay_file.h"

#include <cstring>

namespace {

constexpr char magic[8] = {'T', 'V', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr std::size_t fileStartSize = 12;  // the magic and the version
constexpr std::size_t chunkFraming = 12;   // type, length, checksum
constexpr std::size_t frameSize = 126;     // bytes of one frame in a FRMS chunk

struct Writer {
    std::vector<std::uint8_t> bytes;
    void u8(std::uint8_t value) { bytes.push_back(value); }
    void u32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void u64(std::uint64_t value) {
        u32(static_cast<std::uint32_t>(value));
        u32(static_cast<std::uint32_t>(value >> 32));
    }
    void text(const std::string& value) {
        const std::size_t size = value.size() < 0xFFFF ? value.size() : 0xFFFF;
        u8(static_cast<std::uint8_t>(size));
        u8(static_cast<std::uint8_t>(size >> 8));
        bytes.insert(bytes.end(), value.begin(), value.begin() + static_cast<std::ptrdiff_t>(size));
    }
    void raw(const std::uint8_t* data, std::size_t size) { bytes.insert(bytes.end(), data, data + size); }
};

// Reads a payload; any read past its end sets `short_` and gives zeros.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool short_ = false;
    bool take(std::size_t count) {
        if (size - at < count) {
            short_ = true;
            at = size;
            return false;
        }
        at += count;
        return true;
    }
    std::uint8_t u8() { return take(1) ? data[at - 1] : 0; }
    std::uint32_t u32() {
        if (!take(4)) return 0;
        const std::uint8_t* b = data + at - 4;
        return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::uint64_t u64() {
        const std::uint64_t low = u32();
        return low | (static_cast<std::uint64_t>(u32()) << 32);
    }
    std::string text() {
        const std::size_t low = u8();
        const std::size_t length = low | (static_cast<std::size_t>(u8()) << 8);
        if (!take(length)) return "";
        return std::string(reinterpret_cast<const char*>(data + at - length), length);
    }
    void raw(std::uint8_t* out, std::size_t count) {
        if (take(count)) std::memcpy(out, data + at - count, count);
    }
};

std::uint32_t readU32(const std::uint8_t* b) {
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::vector<std::uint8_t> chunk(const char (&type)[5], const std::vector<std::uint8_t>& payload) {
    Writer out;
    out.raw(reinterpret_cast<const std::uint8_t*>(type), 4);
    out.u32(static_cast<std::uint32_t>(payload.size()));
    out.raw(payload.data(), payload.size());
    out.u32(crc32Of(out.bytes.data(), out.bytes.size()));
    return out.bytes;
}

// A whole chunk with a good checksum at `at`: its payload length, else -1.
long long wholeChunkAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    if (bytes.size() - at < chunkFraming) return -1;
    const std::uint32_t length = readU32(bytes.data() + at + 4);
    if (bytes.size() - at - chunkFraming < length) return -1;
    const std::uint32_t stored = readU32(bytes.data() + at + 8 + length);
    if (crc32Of(bytes.data() + at, 8 + length) != stored) return -1;
    return length;
}

void writeFrame(Writer& out, const ReplayFrame& frame) {
    out.raw(frame.keyHeld, 32);
    out.raw(frame.keyPressed, 32);
    out.raw(frame.keyReleased, 32);
    out.u8(frame.lastKey);
    out.u8(frame.buttonHeld);
    out.u8(frame.buttonPressed);
    out.u8(frame.buttonReleased);
    out.u8(frame.wheelUp);
    out.u8(frame.wheelDown);
    out.i32(frame.wheelDelta);
    out.i32(frame.wheelSteps);
    out.i32(frame.cursorX);
    out.i32(frame.cursorY);
    out.i32(frame.clientWidth);
    out.i32(frame.clientHeight);
}

ReplayFrame readFrame(Reader& in) {
    ReplayFrame frame;
    in.raw(frame.keyHeld, 32);
    in.raw(frame.keyPressed, 32);
    in.raw(frame.keyReleased, 32);
    frame.lastKey = in.u8();
    frame.buttonHeld = in.u8();
    frame.buttonPressed = in.u8();
    frame.buttonReleased = in.u8();
    frame.wheelUp = in.u8();
    frame.wheelDown = in.u8();
    frame.wheelDelta = in.i32();
    frame.wheelSteps = in.i32();
    frame.cursorX = in.i32();
    frame.cursorY = in.i32();
    frame.clientWidth = in.i32();
    frame.clientHeight = in.i32();
    return frame;
}

// One checked chunk's payload into `contents`; false with `error` for one out of its place.
bool readChunk(const std::string& type, Reader in, bool first, ReplayContents& contents, std::string& error) {
    if (first != (type == "HEAD")) {
        error = first ? "it does not begin with its HEAD chunk" : "it has a second HEAD chunk";
        return false;
    }
    if (contents.complete) {
        error = "a " + type + " chunk follows its END chunk";
        return false;
    }
    const auto framesSoFar = static_cast<std::uint32_t>(contents.frames.size());
    if (type == "HEAD") {
        contents.start.seed = in.u32();
        contents.start.width = in.i32();
        contents.start.height = in.i32();
        contents.start.program = in.text();
        contents.start.templateVersion = in.text();
        contents.start.options = in.text();
    } else if (type == "FRMS") {
        const std::uint32_t firstFrame = in.u32();
        const std::uint32_t count = in.u32();
        if (firstFrame != framesSoFar + 1 || in.size - in.at != static_cast<std::size_t>(count) * frameSize) {
            error =
                "a FRMS chunk does not continue frame " + std::to_string(framesSoFar) + " with whole frames";
            return false;
        }
        for (std::uint32_t i = 0; i < count; ++i)
            contents.frames.push_back(readFrame(in));
    } else if (type == "HASH" || type == "END ") {
        ReplayHash hash;
        hash.frame = in.u32();
        hash.hash = in.u64();
        if (hash.frame != framesSoFar) {
            error = "a " + type + " chunk names frame " + std::to_string(hash.frame) + " after frame " +
                    std::to_string(framesSoFar);
            return false;
        }
        contents.hashes.push_back(hash);
        contents.complete = type == "END ";
    } else {
        error = "it has a chunk of unknown type '" + type + "'";
        return false;
    }
    if (in.short_ || in.at != in.size) {
        error = "its " + type + " chunk has " + std::to_string(in.size) + " bytes, not what its fields take";
        return false;
    }
    return true;
}

}  // namespace

std::uint32_t crc32Of(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> replayFileStart() {
    Writer out;
    out.raw(reinterpret_cast<const std::uint8_t*>(magic), sizeof magic);
    out.u32(replayFormatVersion);
    return out.bytes;
}

std::vector<std::uint8_t> replayStartChunk(const ReplayStart& start) {
    Writer out;
    out.u32(start.seed);
    out.i32(start.width);
    out.i32(start.height);
    out.text(start.program);
    out.text(start.templateVersion);
    out.text(start.options);
    return chunk("HEAD", out.bytes);
}

std::vector<std::uint8_t> replayFramesChunk(std::uint32_t firstFrame,
                                            const std::vector<ReplayFrame>& frames) {
    Writer out;
    out.u32(firstFrame);
    out.u32(static_cast<std::uint32_t>(frames.size()));
    for (const ReplayFrame& frame : frames)
        writeFrame(out, frame);
    return chunk("FRMS", out.bytes);
}

std::vector<std::uint8_t> replayHashChunk(const ReplayHash& hash) {
    Writer out;
    out.u32(hash.frame);
    out.u64(hash.hash);
    return chunk("HASH", out.bytes);
}

std::vector<std::uint8_t> replayEndChunk(const ReplayHash& end) {
    Writer out;
    out.u32(end.frame);
    out.u64(end.hash);
    return chunk("END ", out.bytes);
}

bool readReplay(const std::vector<std::uint8_t>& bytes, ReplayContents& contents, std::string& error) {
    contents = ReplayContents{};
    if (bytes.size() < fileStartSize || std::memcmp(bytes.data(), magic, sizeof magic) != 0) {
        error = "it is not a replay (no TVREPLAY at its start)";
        return false;
    }
    const std::uint32_t version = readU32(bytes.data() + 8);
    if (version > replayFormatVersion) {
        error = "it is in replay format " + std::to_string(version) + ", newer than this program's " +
                std::to_string(replayFormatVersion) + ": a newer template recorded it";
        return false;
    }
    if (version == 0) {
        error = "it is not a replay (format 0)";
        return false;
    }
    std::size_t at = fileStartSize;
    while (at < bytes.size()) {
        const long long length = wholeChunkAt(bytes, at);
        if (length < 0) {
            // A whole, checked chunk starting inside this one's extent means this one was cut
            // short and the file goes on; none means either a cut at the end or damage.
            const std::size_t declared =
                bytes.size() - at >= 8 ? readU32(bytes.data() + at + 4) + chunkFraming : bytes.size() - at;
            const std::size_t end = bytes.size() - at < declared ? bytes.size() : at + declared;
            for (std::size_t next = at + 1; next < end; ++next) {
                if (wholeChunkAt(bytes, next) >= 0) {
                    error = "its chunk at byte " + std::to_string(at) +
                            " is cut short (another begins at byte " + std::to_string(next) + ")";
                    return false;
                }
            }
            if (bytes.size() - at < declared) {
                if (at == fileStartSize) break;  // no HEAD: refused below
                contents.note = "it ends inside a chunk at byte " + std::to_string(at) + ": playing the " +
                                std::to_string(contents.frames.size()) + " frames before it";
                return true;
            }
            error = "its chunk at byte " + std::to_string(at) + " has a bad checksum";
            return false;
        }
        const std::string type(reinterpret_cast<const char*>(bytes.data() + at), 4);
        const Reader payload{bytes.data() + at + 8, static_cast<std::size_t>(length)};
        if (!readChunk(type, payload, at == fileStartSize, contents, error)) return false;
        at += chunkFraming + static_cast<std::size_t>(length);
    }
    if (at == fileStartSize) {
        error = "it is not a replay (no whole HEAD chunk)";
        return false;
    }
    if (!contents.complete) {
        contents.note = "it ends without its END chunk: playing its " +
                        std::to_string(contents.frames.size()) + " frames";
    }
    return true;
}
