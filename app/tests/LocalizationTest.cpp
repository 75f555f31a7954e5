// The language table, its fall-backs and the components, over recording labels, images and
// drop-downs installed through the localization hooks.
#include <gtest/gtest.h>

#include "app/AppHooks.h"
#include "app/localization/LocalizationManager.h"
#include "app/localization/LocalizationUtils.h"
#include "app/tests/AppTest.h"
#include "json/Json.h"

namespace {

using App::LocalizationManager;
using App::UiAsset;

UiAsset Asset(std::string name) {
  return UiAsset{name, std::make_shared<std::string>(name)};
}

struct LabelState {
  UiAsset font;
  int size = 0;
  std::string text;
};

class RecordingLabel : public App::ILocalizedLabel {
 public:
  explicit RecordingLabel(LabelState& s) : s_(s) {}
  UiAsset Font() const override { return s_.font; }
  void SetFont(const UiAsset& font) override { s_.font = font; }
  int FontSize() const override { return s_.size; }
  void SetFontSize(int size) override { s_.size = size; }
  void SetText(std::string text) override { s_.text = std::move(text); }

 private:
  LabelState& s_;
};

class RecordingImage : public App::ILocalizedImage {
 public:
  explicit RecordingImage(UiAsset& sprite) : sprite_(sprite) {}
  UiAsset Sprite() const override { return sprite_; }
  void SetSprite(const UiAsset& sprite) override { sprite_ = sprite; }

 private:
  UiAsset& sprite_;
};

class RecordingDropdown : public App::ILocalizedDropdown {
 public:
  explicit RecordingDropdown(std::vector<std::string>& options) : options_(options) {}
  void ClearOptions() override { options_.clear(); }
  void AddOption(std::string text) override { options_.push_back(std::move(text)); }
  void RefreshShownValue() override { options_.push_back("|shown"); }

 private:
  std::vector<std::string>& options_;
};

constexpr const char* kTable = R"({
  "1": {"index": 1, "key": "a", "Chinese": "甲", "English": "A", "Japanese": "あ"},
  "2": {"index": 2, "key": "b", "Chinese": "乙", "English": "B"},
  "3": {"index": 3, "key": "x", "Chinese": "中x", "English": "Ex"},
  "4": {"index": 4, "key": "jp", "Japanese": "日本"},
  "5": {"index": 5, "key": "a", "Chinese": "second", "English": "second"},
  "6": {"index": 6, "key": 42, "English": "forty-two", "French": "quarante-deux"}
})";

class LocalizationTest : public AppTests::AppTest {
 protected:
  LocalizationTest() {
    App::ResetHooks();
    LocalizationManager::ResetForTests();
    App::Hooks().loadTextAsset = [this](std::string_view path) -> std::optional<std::string> {
      if (path == LocalizationManager::kTablePath && table_) return *table_;
      return std::nullopt;
    };
    App::Hooks().mapAssetPath = [this](std::string_view path) {
      return std::find(known_.begin(), known_.end(), path) != known_.end();
    };
    auto& hooks = App::LocalizationHooksInUse();
    hooks.findLabel = [this](Engine::SceneObject& o) -> std::unique_ptr<App::ILocalizedLabel> {
      auto it = labels_.find(o.Name());
      return it == labels_.end() ? nullptr : std::make_unique<RecordingLabel>(it->second);
    };
    hooks.findImage = [this](Engine::SceneObject& o) -> std::unique_ptr<App::ILocalizedImage> {
      auto it = images_.find(o.Name());
      return it == images_.end() ? nullptr : std::make_unique<RecordingImage>(it->second);
    };
    hooks.findDropdown = [this](Engine::SceneObject&) { return std::make_unique<RecordingDropdown>(dropdown_); };
    hooks.loadFont = [](std::string_view path) { return Asset(std::string(path == "ui/fonts/yrd.TTF" ? "yrd" : "wbz")); };
    hooks.loadSprite = [](std::string_view path) { return Asset(std::string(path)); };
  }
  ~LocalizationTest() override {
    LocalizationManager::ResetForTests();
    App::LocalizationHooksInUse() = {};
    App::ResetHooks();
  }

  std::optional<std::string> table_ = kTable;
  std::vector<std::string> known_;
  std::map<std::string, LabelState> labels_;
  std::map<std::string, UiAsset> images_;
  std::vector<std::string> dropdown_;
};

TEST_F(LocalizationTest, StoredChoiceOfLanguage) {
  for (auto [stored, language] : {std::pair{"", "Chinese"}, {"0", "Chinese"}, {"ChineseSimplified", "Chinese"},
                                  {"English", "English"}, {"Klingon", "Klingon"}}) {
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

TEST_F(LocalizationTest, ATableThatCannotBeReadFailsTheCreation) {
  table_.reset();
  EXPECT_THROW(LocalizationManager::Instance(), std::runtime_error);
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
  object.SetActive(false);
  auto& label = object.AddComponent<App::LocalizationUtils>();
  label.strTextKeylist = {"a", "b"};
  object.SetActive(true);
  EXPECT_EQ(labels_["title"].text, "甲乙");
  LocalizationManager& m = LocalizationManager::Instance();
  m.systemFont = Asset("system");
  m.SelectLanguage("Japanese");
  EXPECT_EQ(labels_["title"].text, "あB");
  EXPECT_EQ(labels_["title"].size, 26);
  EXPECT_EQ(labels_["title"].font.name, "system");  // the design font "yrd" gives way outside Chinese
  m.SelectLanguage("English");
  EXPECT_EQ(labels_["title"].size, 30);
  EXPECT_EQ(labels_["title"].text, "AB");
  m.SelectLanguage("Chinese");
  EXPECT_EQ(labels_["title"].font.name, "yrd");
  label.StrTextKeylist({});
  label.StrTextKey("x");
  EXPECT_EQ(labels_["title"].text, "中x");
  object.SetActive(false);  // a disabled component is not translated
  m.SelectLanguage("English");
  EXPECT_EQ(labels_["title"].text, "中x");
  EXPECT_EQ(m.RegisteredCount(), 0u);
}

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
  known_ = {"ui/images/language/English/banner.png"};
  auto& object = runtime_.CreateObject("flag");
  object.SetActive(false);
  object.AddComponent<App::LocalizationUtils>().strImageKey = "localized";
  object.SetActive(true);
  EXPECT_EQ(images_["flag"].name, "ui/images/language/Chinese/flag.png");
  LocalizationManager& m = LocalizationManager::Instance();
  EXPECT_EQ((m.SelectLanguage("English"), m.GetImagePath("banner.png")), "ui/images/language/English/banner.png");
  EXPECT_EQ(m.GetImagePath("flag.png"), "ui/images/language/Chinese/flag.png");
}

TEST_F(LocalizationTest, DropDownOptions) {
  auto& object = runtime_.CreateObject("choice");
  auto& dropdown = object.AddComponent<App::LocalizationUtilsDropDown>();
  auto ab = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"a", "b"});
  auto x = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"x"});
  dropdown_.clear();
  dropdown.AddOption(ab);
  dropdown.AddOption(x);
  dropdown.AddOption(ab);  // the same list again: not remembered twice, but shown
  EXPECT_EQ(dropdown.options.size(), 2u);
  LocalizationManager::Instance().SelectLanguage("English");
  EXPECT_EQ(dropdown_, (std::vector<std::string>{"AB", "Ex", "|shown"}));
  dropdown.ClearOptions();
  EXPECT_TRUE(dropdown_.empty());
}

}  // namespace
