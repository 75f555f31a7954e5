// The language table, its fall-backs and the components, over recording labels, images and
// drop-downs installed through the localization hooks.
#include <gtest/gtest.h>

#include "app/AppHooks.h"
#include "app/localization/LocalizationManager.h"
#include "app/localization/LocalizationUtils.h"
#include "app/tests/AppTest.h"
#include "app/tests/LocalizationFixture.h"
#include "json/Json.h"

namespace {

using App::LocalizationManager;
using App::UiAsset;
using AppTests::Asset;
using AppTests::LabelState;
using AppTests::kTable;

class LocalizationTest : public AppTests::LocalizationFixture {};

TEST_F(LocalizationTest, StoredChoiceOfLanguage) {
  // An empty string in the first column means that no choice is stored, so the key is deleted. The
  // last row shows that an unknown language is kept as it stands.
  for (auto [stored, language] : {std::pair{"", "Chinese"}, {"0", "Chinese"}, {"ChineseSimplified", "Chinese"},
                                  {"English", "English"}, {"Klingon", "Klingon"}}) {
    // The choice is read when the manager is created; without the reset, the language of the row
    // before would remain.
    LocalizationManager::ResetForTests();
    if (*stored) runtime_.store().SetString("LANGUAGE_SELECT", stored);
    else runtime_.store().DeleteKey("LANGUAGE_SELECT");
    EXPECT_EQ(LocalizationManager::Instance().Language(), language) << stored;
  }
}

TEST_F(LocalizationTest, LookupsAndFallBacks) {
  LocalizationManager& m = LocalizationManager::Instance();
  struct Case {
    const char *key, *language, *text;
  };
  // The order of the fall-backs is the language asked for, then English, then Chinese, then the
  // key itself. "b" in Japanese gives "B" although a Chinese text exists.
  for (const Case& c : {Case{"a", "0", "甲"}, {"a", "English", "A"}, {"a", "Japanese", "あ"},
                        {"x", "French", "Ex"},        // no French: English
                        {"jp", "French", "jp"},       // neither English nor Chinese: the key
                        {"missing", "English", "missing"},
                        {"b", "Japanese", "B"},
                        {"42", "French", "quarante-deux"},  // a number key by its decimal text
                        {"a", "Chinese", "甲"}})            // the first entry of a key wins
    EXPECT_EQ(m.GetString(c.key, c.language), c.text) << c.key << " " << c.language;
  // The first entry with languages fixes the list.
  EXPECT_EQ(m.GetSupportLanguages(), (std::vector<std::string>{"Chinese", "English", "Japanese"}));
}

// A failed creation must leave no half-made manager behind: each Instance() call here tries again,
// and the last one succeeds once the table is back.
TEST_F(LocalizationTest, ATableThatCannotBeReadFailsTheCreation) {
  table_.reset();
  EXPECT_THROW(LocalizationManager::Instance(), std::runtime_error);
  // This is valid JSON, but its entry lacks the key, which fails the whole table and not just the
  // entry.
  table_ = R"({"1": {"index": 1, "Chinese": "no key"}})";
  EXPECT_THROW(LocalizationManager::Instance(), Json::Error);
  table_ = "[1,";
  EXPECT_THROW(LocalizationManager::Instance(), Json::Error);
  table_ = kTable;
  EXPECT_EQ(LocalizationManager::Instance().GetString("b"), "乙");
}

TEST_F(LocalizationTest, LabelsTranslateOnEnableAndOnSelection) {
  labels_["title"] = {Asset("yrd"), 30, ""};
  auto& object = runtime_.CreateObject("title");
  // The object is inactive while the component is added, so that its keys are in place when
  // enabling translates it.
  object.SetActive(false);
  auto& label = object.AddComponent<App::LocalizationUtils>();
  label.strTextKeylist = {"a", "b"};
  object.SetActive(true);
  EXPECT_EQ(labels_["title"].text, "甲乙");
  LocalizationManager& m = LocalizationManager::Instance();
  // Must be set before the selection, since Japanese takes the system font as its default font.
  m.systemFont = Asset("system");
  m.SelectLanguage("Japanese");
  // The texts of the key list are joined without a separator, and each falls back by itself: "a"
  // has Japanese, "b" only English.
  EXPECT_EQ(labels_["title"].text, "あB");
  EXPECT_EQ(labels_["title"].size, 26);
  EXPECT_EQ(labels_["title"].font.name, "system");  // the design font "yrd" gives way outside Chinese
  m.SelectLanguage("English");
  // The size returns from 26 to the designed 30, so the reduction starts from the design and does
  // not add up over several selections.
  EXPECT_EQ(labels_["title"].size, 30);
  EXPECT_EQ(labels_["title"].text, "AB");
  m.SelectLanguage("Chinese");
  EXPECT_EQ(labels_["title"].font.name, "yrd");
  // The list is emptied first so that the single key counts; setting that key updates the label at
  // once, without a new selection.
  label.StrTextKeylist({});
  label.StrTextKey("x");
  EXPECT_EQ(labels_["title"].text, "中x");
  object.SetActive(false);  // a disabled component is not translated
  m.SelectLanguage("English");
  EXPECT_EQ(labels_["title"].text, "中x");
  EXPECT_EQ(m.RegisteredCount(), 0u);
}

// The size keeps its 30 as well, where the test above gets 26 for Japanese: font and size change
// together or not at all, while the text is translated either way.
TEST_F(LocalizationTest, WithoutADefaultFontNothingOfTheFontChanges) {
  labels_["l"] = {Asset("yrd"), 30, ""};
  runtime_.store().SetString("LANGUAGE_SELECT", "Japanese");
  auto& object = runtime_.CreateObject("l");
  object.AddComponent<App::LocalizationUtils>().StrTextKey("a");
  LocalizationManager& m = LocalizationManager::Instance();
  m.SelectLanguage("Japanese");  // the default font is the system font, which is not set
  EXPECT_FALSE(m.defaultFont);
  EXPECT_EQ(labels_["l"].size, 30);
  EXPECT_EQ(labels_["l"].font.name, "yrd");
  EXPECT_EQ(labels_["l"].text, "あ");
}

TEST_F(LocalizationTest, PicturesFallBackToTheChineseFolder) {
  images_["flag"] = Asset("flag");
  // Only the English banner is known. The Chinese path for "flag.png" is returned all the same, so
  // the last fall-back is not checked for existence.
  known_ = {"ui/images/language/English/banner.png"};
  auto& object = runtime_.CreateObject("flag");
  object.SetActive(false);
  object.AddComponent<App::LocalizationUtils>().strImageKey = "localized";
  object.SetActive(true);
  EXPECT_EQ(images_["flag"].name, "ui/images/language/Chinese/flag.png");
  LocalizationManager& m = LocalizationManager::Instance();
  // The comma operator selects the language before the path is asked for, within the one argument
  // of the macro.
  EXPECT_EQ((m.SelectLanguage("English"), m.GetImagePath("banner.png")), "ui/images/language/English/banner.png");
  EXPECT_EQ(m.GetImagePath("flag.png"), "ui/images/language/Chinese/flag.png");
}

TEST_F(LocalizationTest, DropDownOptions) {
  auto& object = runtime_.CreateObject("choice");
  auto& dropdown = object.AddComponent<App::LocalizationUtilsDropDown>();
  auto ab = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"a", "b"});
  auto x = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"x"});
  // Starts the record from empty, whatever adding the component has already written.
  dropdown_.clear();
  dropdown.AddOption(ab);
  dropdown.AddOption(x);
  dropdown.AddOption(ab);  // the same list again: not remembered twice, but shown
  EXPECT_EQ(dropdown.options.size(), 2u);
  // A selection clears the shown options and builds them again from the remembered lists. Each
  // list makes one option of its joined texts, so "a" and "b" give "AB", and one refresh follows
  // at the end.
  LocalizationManager::Instance().SelectLanguage("English");
  EXPECT_EQ(dropdown_, (std::vector<std::string>{"AB", "Ex", "|shown"}));
  dropdown.ClearOptions();
  EXPECT_TRUE(dropdown_.empty());
}

}  // namespace
