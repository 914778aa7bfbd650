// A saved world moves between builds: the pile saved by the 32-bit DLL (kept in
// saved_worlds/, with the state hash it reached after each of the steps that followed) is
// what every build saves for the same pile, and every build that restores it goes on to the
// same state hash at every step. The host, the cross builds under qemu-user and both DLLs
// under Wine run this.
//
// To write the files afresh (only for a deliberate change of the format or of the step),
// run the 32-bit build's physics_dll_saved_world_exchange under Wine with
// ORV_WRITE_SAVED_WORLDS set.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "library_under_test.h"
#include "pile_scene.h"

namespace {

constexpr int pileBodies = 150;
constexpr int stepsAfterRestore = 120;
const std::string worldFile = std::string(SAVED_WORLDS_DIR) + "/pile.orvworld";
const std::string hashFile = std::string(SAVED_WORLDS_DIR) + "/pile_hashes.txt";

std::vector<unsigned char> savedPile() {
    const PhysicsApi& api = libraryUnderTest();
    buildPileScene(api, pileBodies);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(api.saveState(nullptr, 0)));
    api.saveState(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return bytes;
}

std::vector<std::uint64_t> hashesAfterRestoring(const std::vector<unsigned char>& bytes) {
    const PhysicsApi& api = libraryUnderTest();
    EXPECT_EQ(api.restoreState(bytes.data(), static_cast<std::int64_t>(bytes.size())), ORV_RESTORED);
    std::vector<std::uint64_t> hashes;
    for (int step = 0; step < stepsAfterRestore; ++step) {
        api.update();
        hashes.push_back(api.stateHash());
    }
    return hashes;
}

std::vector<unsigned char> readWorldFile() {
    std::ifstream in(worldFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint64_t> readHashFile() {
    std::vector<std::uint64_t> hashes;
    std::FILE* in = std::fopen(hashFile.c_str(), "r");
    if (in == nullptr) return hashes;
    unsigned long long hash = 0;
    while (std::fscanf(in, "%llx", &hash) == 1)
        hashes.push_back(hash);
    std::fclose(in);
    return hashes;
}

// Writes the files from this build instead of checking them.
bool writeFiles() {
    if (std::getenv("ORV_WRITE_SAVED_WORLDS") == nullptr) return false;
    const std::vector<unsigned char> bytes = savedPile();
    std::ofstream(worldFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::FILE* out = std::fopen(hashFile.c_str(), "w");
    for (std::uint64_t hash : hashesAfterRestoring(bytes))
        std::fprintf(out, "%016llx\n", static_cast<unsigned long long>(hash));
    std::fclose(out);
    return true;
}

TEST(SavedWorldExchange, ThisBuildSavesThePileAsThe32BitDllDid) {
#if defined(_WIN32)
    ASSERT_EQ(orvDynamicsDll().problem, "");
#endif
    if (writeFiles()) GTEST_SKIP() << "wrote " << worldFile << " and " << hashFile;
    const std::vector<unsigned char> expected = readWorldFile();
    ASSERT_FALSE(expected.empty()) << "cannot read " << worldFile;
    EXPECT_TRUE(savedPile() == expected) << "the saved bytes differ from " << worldFile;
}

TEST(SavedWorldExchange, TheRestoredPileGoesOnToTheSameHashAtEveryStep) {
#if defined(_WIN32)
    ASSERT_EQ(orvDynamicsDll().problem, "");
#endif
    const std::vector<unsigned char> bytes = readWorldFile();
    const std::vector<std::uint64_t> expected = readHashFile();
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(stepsAfterRestore)) << "cannot read " << hashFile;
    const std::vector<std::uint64_t> got = hashesAfterRestoring(bytes);
    for (std::size_t step = 0; step < got.size(); ++step) {
        ASSERT_EQ(got[step], expected[step]) << "first difference after step " << step + 1;
    }
}

}  // namespace
