// The media elements of a rich text: images over HTTP with their file cache, web videos, GIFs,
// template instances and frame animations.
#include <algorithm>
#include <cmath>

#include "app/localization/LocalizationManager.h"
#include "assets/AssetAsyncLoader.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUtility.h"
#include "assets/GameUtility.h"
#include "assets/LGifPlay.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/packs/Decoders.h"
#include "engine/packs/PackFormat.h"
#include "engine/packs/TemplateAsset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"
#include "ui/rich/Animator.h"
#include "ui/rich/KWebView.h"
#include "ui/rich/LRichText.h"
#include "ui/rich/RichImageCache.h"
#include "ui/rich/RichSprites.h"

namespace Pax {

using Engine::Handle;
using Engine::SceneObject;
using Engine::UI::RectOf;

// Units at even positions go into h1, those at odd positions into h2. For "a", h1 becomes 5381 *
// 33 = 177573, xor 97 = 177604, and h2 stays 5381. Any change to the steps gives other file names,
// and files already in the cache would no longer be found.
std::int32_t RichUrlHash(std::string_view utf8) {
  std::uint32_t h1 = 5381, h2 = 5381;
  std::size_t index = 0;
  auto take = [&](std::uint32_t unit) {
    if (index % 2 == 0) {
      h1 = (h1 * 33u) ^ unit;
    } else {
      h2 = (h2 * 33u) ^ unit;
    }
    ++index;
  };
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t c = Engine::UI::NextCodePoint(utf8, pos);
    // A zero code point ends the hash; whatever follows it does not count.
    if (c == 0) break;
    if (c >= 0x10000) {
      // Characters above U+FFFF count as two UTF-16 units, a surrogate pair: U+1F600 is taken as
      // 0xD83D and 0xDE00. Hashing the code point whole would also shift the even and odd places
      // of everything after it.
      take(0xD800 + ((c - 0x10000) >> 10));
      take(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      take(c);
    }
  }
  // The sum is formed in unsigned arithmetic, which wraps by definition; the same overflow in
  // signed integers would be undefined. About half the range turns negative, so a file name may
  // begin with a minus sign.
  return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

std::string RichImageCacheName(std::string_view url) {
  return "Accouncement/" + std::to_string(RichUrlHash(url)) + ".png";
}

namespace {

// Axis 0 is the width, axis 1 the height.
void SizeTo(SceneObject& go, int w, int h) {
  auto& rt = RectOf(go);
  rt.SetSizeWithCurrentAnchors(0, static_cast<float>(w));
  rt.SetSizeWithCurrentAnchors(1, static_cast<float>(h));
}

}  // namespace

// An object without an entry counts as generation 0. The const_cast serves just to form a Handle,
// from which the id is read.
std::uint32_t LRichText::Generation(const SceneObject& go) const {
  auto it = _generations.find(Handle<SceneObject>(const_cast<SceneObject&>(go)).Id());
  return it == _generations.end() ? 0 : it->second;
}

bool LRichText::Current(const Handle<SceneObject>& go, std::uint32_t generation) const {
  // A late result is dropped once its object was handed to another element (or is gone).
  return go && Generation(*go) == generation;
}

// Takes its arguments by value, because the routine goes on after the caller's statement has
// ended. Each pass of the loop asks for the picture once, from the cache file if there is one,
// otherwise from the URL. It ends when the picture is shown, the object has moved on, or trying
// again is pointless.
Engine::Routine LRichText::makeHttpImage(Handle<SceneObject> img, LRenderElement elem, std::uint32_t generation) {
  Engine::UI::Image* image = img ? img->GetComponent<Engine::UI::Image>() : nullptr;
  if (!image) co_return;
  Handle<Engine::UI::Image> imageHandle(*image);
  image->sprite = nullptr;
  SizeTo(*img, elem.width, elem.height);
  // Disabled until a picture has been decoded; the ways out that show nothing leave it so, and a
  // recycled object does not keep its former picture.
  image->SetEnabled(false);
  const std::string cacheName = RichImageCacheName(elem.path);
  auto& manager = Game::AssetBundleManager::Instance();
  for (int attempt = 0;; ++attempt) {
    const bool cached = Game::AssetBundleUtility::CheckPersistentFileExsits(cacheName);
    auto request = cached ? manager.RequestAssetFileAsync(cacheName, false)
                          : manager.RequestAssetFileAsyncByFullPath(elem.path);
    request->Send();
    co_await *request;
    // Needed after each wait: meanwhile the object may have been given to another element, or the
    // image component may be gone while the object remains.
    if (!Current(img, generation) || !imageHandle) co_return;
    // An empty body counts as a failed request, so it is retried, unlike a body that arrives but
    // does not decode.
    const bool failed = request->Text().empty() || request->IsNetworkError() || request->IsHttpError();
    std::shared_ptr<Engine::Packs::Texture2D> texture;
    if (!failed) {
      try {
        texture = Engine::Packs::DecodeImage(cacheName, request->Text());
      } catch (const std::exception& e) {
        Engine::Log::Warning("rich text: the image of " + elem.path + " does not decode: " + e.what());
      }
    }
    if (cached && !texture) co_return;  // a damaged cache file: nothing to show
    if (!texture) {
      // attempt starts at 0, so kHttpRetries is the number of requests in all, the first included.
      if (attempt + 1 >= kHttpRetries) {
        Engine::Log::Warning("rich text: giving up on the image " + elem.path + " after " +
                             std::to_string(kHttpRetries) + " tries");
        co_return;
      }
      // A body that is no image is not worth asking for again.
      if (!failed) co_return;
      // The delay doubles from one failure to the next, 1, 2, 4, 8 seconds and so on, up to
      // kHttpRetryMaxDelay.
      co_await Engine::WaitSeconds(std::min(kHttpRetryMaxDelay, std::ldexp(1.0, attempt)));
      if (!Current(img, generation) || !imageHandle) co_return;
      continue;
    }
    if (!cached) {
      // Written only once it decoded: a page of error text never becomes the cached picture.
      Game::GameUtility::SafeWriteAllBytes(Game::AssetBundleUtility::GetPersistentDataPath(cacheName), request->Text());
    }
    imageHandle->SetEnabled(true);
    imageHandle->sprite = WholeSprite(UiTexture(texture));
    imageHandle->raycastTarget = raycastTarget;
    imageHandle->color = RichColor::White();
    co_return;
  }
}

template <class C, class Show>
Engine::Routine LRichText::SizeThenShow(Handle<SceneObject> go, LRenderElement elem, std::uint32_t generation, Show show) {
  // The component gets a handle of its own, so that its loss during the wait is noticed even if
  // the object still belongs to this element. If it was missing from the start, the routine waits
  // and then does nothing.
  Handle<C> component(go ? go->GetComponent<C>() : nullptr);
  if (component) SizeTo(*go, elem.width, elem.height);
  co_await Engine::WaitSeconds(0.03);
  if (!Current(go, generation)) co_return;
  if (component) show(*component, elem.strChar);
}

Engine::Routine LRichText::makeWebVideo(Handle<SceneObject> go, LRenderElement elem, std::uint32_t generation) {
  // Not a coroutine itself: it hands back the routine of SizeThenShow, with strChar as the HTML to
  // show. makeGif works the same way, with strChar as the path.
  return SizeThenShow<KWidget::KWebVideo>(go, std::move(elem), generation,
                                          [](KWidget::KWebVideo& v, const std::string& html) { v.Show(html); });
}

Engine::Routine LRichText::makeGif(Handle<SceneObject> go, LRenderElement elem, std::uint32_t generation) {
  return SizeThenShow<Game::LGifPlay>(go, std::move(elem), generation,
                                      [](Game::LGifPlay& g, const std::string& path) { g.PlayGif(path); });
}

Engine::Routine LRichText::makePrefab(Handle<SceneObject> go, LRenderElement elem, std::uint32_t generation) {
  auto* loader = Game::AssetBundleManager::Instance().LoadAssetAsync(elem.strChar, Engine::Packs::AssetType::Template);
  if (!loader) co_return;  // the manager logged the unknown path
  co_await *loader;
  if (!Current(go, generation)) co_return;
  auto tpl = std::dynamic_pointer_cast<const Engine::Packs::TemplateAsset>(loader->asset);
  // tpl shares ownership of the asset, so the template stays alive after the loader is disposed
  // of.
  loader->Dispose();
  if (!tpl) co_return;
  SceneObject& instance = runtime().Instantiate(*tpl, go.Get());
  // A negative x scale mirrors the instance; y and z keep the plain scale.
  const float s = elem.isFlapX ? -1.0f : 1.0f;
  instance.SetLocalScale({elem.scale * s, elem.scale, elem.scale});
  // Integer halves: a width of 101 gives 50.
  instance.SetLocalPosition({static_cast<float>(elem.width / 2), static_cast<float>(elem.height / 2), 0});
  instance.SetActive(false);
  instance.SetActive(true);
  std::vector<SceneObject*> stack{&instance};
  const bool localized = App::LocalizationManager::Exists();
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    // Children are pushed last to first, so they are popped in their own order and parents come
    // before children. They are pushed before the text test below, so the children of an object
    // without an active text are still visited.
    for (int i = o->ChildCount() - 1; i >= 0; --i) stack.push_back(&o->Child(i));
    auto* t = o->GetComponent<Engine::UI::Text>();
    if (!t || !t->IsActiveAndEnabled()) continue;
    if (elem.isFlapX) {
      auto scale = o->LocalScale();
      // Negating the label's own x cancels the mirroring of the instance, -1 * -1 = 1, so its
      // letters read the right way round.
      o->SetLocalScale({-scale.x, scale.y, scale.z});
    }
    if (localized && FontOfAsset) {
      const auto& m = App::LocalizationManager::Instance();
      FontPtr d = FontOfAsset(m.defaultFont);
      const std::string own = t->font ? t->font->Name() : std::string();
      // The default font replaces just the fonts with these two names. The unqualified text is the
      // member of this rich text, not the label's string, which is t->text().
      if (d && !text.empty() && (own == "yrd" || own == "wbz") && own != d->Name()) t->font = d;
      if (isNotCNUseDefaultFont && m.Language() != "Chinese") {
        // Comes second on purpose of order: for a language other than Chinese the system font, if
        // found, overrides the choice made above.
        if (FontPtr sys = FontOfAsset(m.systemFont)) t->font = sys;
      }
    }
    if (localized) t->SetText(App::LocalizationManager::Instance().GetString(t->text(), "0"));
  }
}

// Loads and starts the animation without suspending, so the object cannot change hands midway and
// no generation has to be checked.
void LRichText::makeFramAnim(SceneObject& anim, const LRenderElement& elem) {
  Animator* animator = anim.GetComponent<Animator>();
  if (!animator) return;
  auto controller = std::dynamic_pointer_cast<const Engine::Packs::AnimatorController>(
      Game::AssetBundleManager::Instance().LoadAsset(elem.path, Engine::Packs::AssetType::AnimatorController));
  animator->SetController(nullptr);
  animator->SetController(controller);
  animator->Play(elem.strChar, 0, 0);
  if (auto* image = anim.GetComponent<Engine::UI::Image>()) image->raycastTarget = raycastTarget;
}

}  // namespace Pax
