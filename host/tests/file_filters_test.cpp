/*
 * Checks how read_file_filters validates the JSON given as a dialog's file filters and turns it
 * into names and patterns. One test feeds lists at and past the bounds, or of the wrong shape, and
 * compares the error text; the other follows one accepted filter to its patterns.
 */
#include "dialogs/file_filters.hpp"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using tessary::dialogs::read_file_filters;

// Well formed whatever sizes are asked for, so filters_of(65, 1) can be refused only for its 65
// filters.
json filters_of(std::size_t count, std::size_t extensions) {
  json list = json::array();
  for (std::size_t i = 0; i < count; ++i) {
    json filter{{"name", "f" + std::to_string(i)}, {"extensions", json::array()}};
    for (std::size_t e = 0; e < extensions; ++e) filter["extensions"].push_back("e" + std::to_string(e));
    list.push_back(filter);
  }
  return list;
}

TEST(FileFilters, ChecksShapeAndBounds) {
  struct Case {
    json filters;
    std::string error;  // empty: accepted
  };
  for (const auto& [filters, error] : std::vector<Case>{
           {nullptr, ""},
           {filters_of(64, 64), ""},
           {"docx", "shell:dialog_open: filters must be a list"},
           {filters_of(65, 1), "shell:dialog_open: at most 64 filters"},
           {filters_of(8000, 1), "shell:dialog_open: at most 64 filters"},
           {filters_of(1, 65), "shell:dialog_open: at most 64 extensions in a filter"},
           {json::array({{{"name", "x"}}}), "shell:dialog_open: each filter needs a name and a list of extensions"},
           {json::array({{{"name", 1}, {"extensions", json::array()}}}),
            "shell:dialog_open: each filter needs a name and a list of extensions"},
       }) {
    const auto result = read_file_filters(filters);
    // The dump is cut to 80 characters, since the 8000-filter case would flood the output.
    EXPECT_EQ(result.ok() ? std::string() : result.error(), error) << filters.dump().substr(0, 80);
  }
}

TEST(FileFilters, PatternsMatchBothCasesAndSkipWhatIsNotAText) {
  const auto result = read_file_filters(json::parse(R"([{"name": "Documents", "extensions": ["Docx", 5, "pdf"]}])"));
  ASSERT_TRUE(result.ok());
  ASSERT_EQ(result.value().size(), 1u);
  EXPECT_EQ(result.value()[0].name, "Documents");
  // Docx becomes *.docx and *.DOCX; the number 5 is dropped without failing the list.
  EXPECT_EQ(result.value()[0].patterns, (std::vector<std::string>{"*.docx", "*.DOCX", "*.pdf", "*.PDF"}));
}

}  // namespace
