/*
 * Compares the assets embedded in the program with the built files they came from, and checks the
 * rules for looking them up. Lookups go through AssetStore::find, which gives the decompressed
 * bytes and a content type, or nothing for an unknown path. The expected bytes are read from the
 * folder TESSARY_DIST_DIR, so that build output must exist when the tests run. The content type
 * and the address check are tested as plain functions, without a store.
 */
#include "assets/asset_store.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "assets/asset_origin.hpp"
#include "assets/content_type.hpp"

namespace {

using tessary::assets::AssetStore;
using tessary::assets::content_type_for;
using tessary::assets::embedded_assets;

std::string read(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(AssetStore, ServesEveryBuiltFileDecompressed) {
  const AssetStore store(embedded_assets());
  const std::filesystem::path dist = TESSARY_DIST_DIR;
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dist)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    // Store keys start with a slash and use forward slashes: a file assets/a.js below the folder
    // is looked up as /assets/a.js.
    const auto key = (std::filesystem::path("/") / entry.path().lexically_relative(dist)).generic_string();
    const auto asset = store.find(key);
    ASSERT_TRUE(asset.has_value()) << key;
    EXPECT_EQ(asset->bytes, read(entry.path())) << key;
  }
  // The loop proves that each built file is embedded; equal counts then rule out embedded
  // leftovers that no longer exist in the folder.
  EXPECT_EQ(files, embedded_assets().size());
}

TEST(AssetStore, EmptyPathMeansTheEntryPageAndUnknownPathsAreMissing) {
  const AssetStore store(embedded_assets());
  const auto entry = read(std::filesystem::path(TESSARY_DIST_DIR) / "index.html");
  for (const char* path : {"", "/", "/index.html", "index.html"}) {
    const auto asset = store.find(path);
    ASSERT_TRUE(asset.has_value()) << path;
    EXPECT_EQ(asset->bytes, entry);
    EXPECT_EQ(asset->content_type, "text/html");
  }
  // Paths are matched exactly: case counts, a folder is no asset, and ".." is not resolved to the
  // entry page.
  for (const char* path : {"/missing.js", "/assets", "/INDEX.HTML", "/../index.html"}) {
    EXPECT_FALSE(store.find(path).has_value()) << path;
  }
}

TEST(ContentType, FollowsTheExtension) {
  struct Case {
    const char *path, *type;
  };
  // The extension's case is ignored (blur.PNG), and a dot in a folder name is no extension:
  // /assets.d/README falls back to application/octet-stream.
  for (const auto& [path, type] : std::vector<Case>{
           {"/index.html", "text/html"},
           {"/assets/index.1a2b.js", "text/javascript"},
           {"/assets/index.1a2b.css", "text/css"},
           {"/assets/favicon.svg", "image/svg+xml"},
           {"/assets/blur.PNG", "image/png"},
           {"/assets/Manrope-Bold.ttf", "font/ttf"},
           {"/assets/inter-latin-600-normal.woff2", "font/woff2"},
           {"/assets/inter.woff", "font/woff"},
           {"/assets.d/README", "application/octet-stream"},
           {"/noextension", "application/octet-stream"},
       }) {
    EXPECT_EQ(content_type_for(path), type) << path;
  }
}

}  // namespace

namespace {

TEST(AssetOrigin, OnlyTheStoreHostCounts) {
  using tessary::assets::is_asset_store_uri;
  EXPECT_TRUE(is_asset_store_uri("tessary://localhost/index.html"));
  EXPECT_TRUE(is_asset_store_uri("tessary://localhost/"));
  for (const char* uri : {"tessary://localhost", "tessary://localhost.evil/", "tessary://localhost:80/", "http://localhost/",
                          "http://127.0.0.1:5901/", "about:blank", ""}) {
    EXPECT_FALSE(is_asset_store_uri(uri)) << uri;
  }
}

}  // namespace
