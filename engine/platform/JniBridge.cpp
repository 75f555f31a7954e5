/*
 * Runs the bridge's calls on a Java VM that the whole process shares. Start creates or adopts that
 * VM and binds Java's native send to BridgeMessages::Post. A static call then attaches its thread,
 * opens a LocalFrame, finds class and method through State's caches, converts the arguments,
 * calls, and turns a pending Java exception into a BridgeError. Results leave a frame as plain C++
 * values, since its local references end with it. Destroying a bridge gives up its class
 * references but leaves the VM running for a later Start.
 */
#include "engine/platform/JniBridge.h"

#include <dlfcn.h>
#include <jni.h>

#include <cstdlib>
#include <exception>
#include <mutex>

#include "engine/platform/BridgeMessages.h"

namespace Engine {

namespace {

// ---- Text: UTF-8 here, UTF-16 in Java (JNI's "modified UTF-8" would mangle what lies beyond the
// basic plane and NULs). Bytes that are no UTF-8 and unpaired surrogates become U+FFFD.

std::vector<jchar> ToUtf16(std::string_view text) {
  // Decodes one character per round. A sequence that is cut short, overlong or out of range yields
  // one U+FFFD and moves on by a single byte, so E0 80 80 gives three of them and valid text after
  // a bad byte is kept.
  std::vector<jchar> out;
  out.reserve(text.size());
  auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = byte(i);
    char32_t code = 0xFFFD;
    std::size_t length = 1;
    // C0 and C1 could only begin overlong forms and F5 upwards would pass U+10FFFF, so they count
    // as no lead byte, like stray continuation bytes.
    std::size_t more = lead < 0x80 ? 0 : lead >= 0xC2 && lead < 0xE0 ? 1 : lead >= 0xE0 && lead < 0xF0 ? 2
                     : lead >= 0xF0 && lead < 0xF5                  ? 3
                                                                   : 4;  // 4: never a lead byte
    if (more == 0) {
      code = lead;
    } else if (more < 4 && i + more < text.size()) {
      // Keeps the lead's payload bits: 5, 4 or 3 of them for 1, 2 or 3 more bytes. C3 A9 gives 3,
      // then (3 << 6) | 0x29 = 0xE9.
      char32_t value = lead & (0x3Fu >> more);
      bool ok = true;
      for (std::size_t k = 1; ok && k <= more; ++k) {
        ok = (byte(i + k) & 0xC0) == 0x80;
        value = (value << 6) | (byte(i + k) & 0x3F);
      }
      // The least value each length may carry; less is an overlong form, such as E0 80 80 for NUL.
      static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
      if (ok && value >= kLeast[more] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) {
        code = value;
        length = more + 1;
      }
    }
    if (code >= 0x10000) {
      // A surrogate pair: U+1F600 less 0x10000 is 0xF600, which splits into 0x3D and 0x200 and so
      // gives D83D DE00.
      code -= 0x10000;
      out.push_back(static_cast<jchar>(0xD800 + (code >> 10)));
      out.push_back(static_cast<jchar>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<jchar>(code));
    }
    i += length;
  }
  return out;
}

std::string ToUtf8(const jchar* chars, jsize count) {
  std::string out;
  out.reserve(static_cast<std::size_t>(count));
  for (jsize i = 0; i < count; ++i) {
    char32_t code = chars[i];
    // Java strings may hold half a pair. Only a high unit followed directly by a low one is
    // joined; the count is tested first so that the last unit never looks past the end.
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < count && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = 0xFFFD;
    }
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return out;
}

std::string FromJava(JNIEnv* env, jstring text) {
  if (!text) return {};
  jsize count = env->GetStringLength(text);
  const jchar* chars = env->GetStringChars(text, nullptr);
  if (!chars) return {};
  std::string out = ToUtf8(chars, count);
  env->ReleaseStringChars(text, chars);
  return out;
}

jstring ToJava(JNIEnv* env, std::string_view text) {
  std::vector<jchar> wide = ToUtf16(text);
  return env->NewString(wide.data(), static_cast<jsize>(wide.size()));
}

// ---- The process's VM.

using CreateVm = jint(JNICALL*)(JavaVM**, void**, void*);
using CreatedVms = jint(JNICALL*)(JavaVM**, jsize, jsize*);

// JNI allows one VM per process, so this record is shared by every bridge. Start holds the lock
// from beginning to end, so two threads cannot both create the VM.
struct Vm {
  std::mutex lock;
  JavaVM* vm = nullptr;
  std::string classPath;
  bool nativesBound = false;
};

Vm& TheVm() {
  static Vm vm;
  return vm;
}

// Java's text of the pending exception, which is cleared; empty when none is pending.
std::string TakeException(JNIEnv* env) {
  jthrowable thrown = env->ExceptionOccurred();
  if (!thrown) return {};
  // Clearing comes first: JNI permits hardly any call, FindClass included, while an exception is
  // pending.
  env->ExceptionClear();
  std::string text = "java exception";
  jclass throwable = env->FindClass("java/lang/Throwable");
  if (throwable) {
    jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
    if (toString) {
      auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
      if (!env->ExceptionCheck()) text = FromJava(env, described);
    }
  }
  // Looking up or running toString may have thrown in turn; the text then stays "java exception".
  env->ExceptionClear();
  return text;
}

// Runs on the Java thread that called send. The strings are copied out here because their
// references are not valid after the return; the handler itself runs later, in Deliver.
void JNICALL SendFromJava(JNIEnv* env, jclass, jstring object, jstring method, jstring text) {
  try {
    BridgeMessages::Post(FromJava(env, object), FromJava(env, method), FromJava(env, text));
  } catch (const std::exception& e) {
    // No C++ exception may cross into Java: it becomes a Java one.
    jclass error = env->FindClass("java/lang/IllegalStateException");
    if (error) env->ThrowNew(error, e.what());
  }
}

// Asks for the environment first, so a thread that is attached keeps its attachment. A new thread
// joins as a daemon, which does not hold up the VM's shutdown.
JNIEnv* Attach(JavaVM* vm) {
  JNIEnv* env = nullptr;
  jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
  if (got == JNI_EDETACHED) {
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
      throw BridgeError("this thread cannot be attached to the Java VM");
  } else if (got != JNI_OK) {
    throw BridgeError("no usable Java VM environment on this thread");
  }
  return env;
}

// One call's local references, released when it ends.
class LocalFrame {
 public:
  // JNI frees local references by itself when a native method returns to Java. A call made from a
  // plain C++ thread has no such return, so without a frame they would pile up. Sixteen is the
  // room asked for, not a cap.
  explicit LocalFrame(JNIEnv* env) : env_(env) {
    if (env_->PushLocalFrame(16) != JNI_OK) {
      TakeException(env_);
      throw BridgeError("out of Java local references");
    }
  }
  ~LocalFrame() { env_->PopLocalFrame(nullptr); }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* env_;
};

// Parameter types in brackets, then the answer: an int and a text with "Z" give
// "(ILjava/lang/String;)Z". A Java method with other parameter types, long for instance, is not
// found.
std::string Signature(std::span<const BridgeArg> args, std::string_view answer) {
  std::string signature = "(";
  for (const BridgeArg& arg : args) signature += std::holds_alternative<int>(arg) ? "I" : "Ljava/lang/String;";
  signature += ")";
  signature += answer;
  return signature;
}

}  // namespace

struct JniBridge::State {
  JavaVM* vm = nullptr;
  // They are global because the local ones from FindClass end with the frame. While held, they
  // also keep the class loaded and thus the method and field IDs below valid.
  std::map<std::string, jclass, std::less<>> classes;  // global references
  std::map<std::string, jmethodID, std::less<>> methods;
  std::map<std::string, jfieldID, std::less<>> fields;

  JNIEnv* Env() { return Attach(vm); }

  void Check(JNIEnv* env, std::string_view what) {
    std::string text = TakeException(env);
    if (!text.empty()) throw BridgeError(std::string(what) + ": " + text);
  }

  // Only a class that was found is cached; a missing one is looked up again each time.
  jclass Class(JNIEnv* env, std::string_view name) {
    if (auto found = classes.find(name); found != classes.end()) return found->second;
    jclass local = env->FindClass(std::string(name).c_str());
    if (!local) {
      Check(env, name);
      throw BridgeError(std::string(name) + ": class not found");
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    classes.emplace(std::string(name), global);
    return global;
  }

  jmethodID StaticMethod(JNIEnv* env, jclass cls, std::string_view c, std::string_view m, const std::string& sig) {
    // The signature is part of the key so that overloads stay apart, as in "a/B.f(I)V" and
    // "a/B.f()V".
    std::string key = std::string(c) + "." + std::string(m) + sig;
    if (auto found = methods.find(key); found != methods.end()) return found->second;
    jmethodID id = env->GetStaticMethodID(cls, std::string(m).c_str(), sig.c_str());
    if (!id) {
      Check(env, key);
      throw BridgeError(key + ": no such method");
    }
    methods.emplace(key, id);
    return id;
  }

  jfieldID StaticField(JNIEnv* env, jclass cls, std::string_view c, std::string_view f, std::string_view sig) {
    std::string key = std::string(c) + "." + std::string(f) + ":" + std::string(sig);
    if (auto found = fields.find(key); found != fields.end()) return found->second;
    jfieldID id = env->GetStaticFieldID(cls, std::string(f).c_str(), std::string(sig).c_str());
    if (!id) {
      Check(env, key);
      throw BridgeError(key + ": no such field");
    }
    fields.emplace(key, id);
    return id;
  }

  // Converted arguments; their strings live in the call's local frame.
  std::vector<jvalue> Args(JNIEnv* env, std::span<const BridgeArg> args) {
    // One jvalue per argument, in order; the member filled, i or l, must match the type Signature
    // wrote for it, as the call trusts the signature.
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (const int* number = std::get_if<int>(&args[i])) {
        values[i].i = *number;
      } else {
        values[i].l = ToJava(env, std::get<std::string>(args[i]));
        if (!values[i].l) {
          Check(env, "a text argument");
          throw BridgeError("a text argument could not be made");
        }
      }
    }
    return values;
  }

  // Calls a static method whose answer type is `answer` (a JNI type letter or class signature).
  template <class Invoke>
  auto Static(std::string_view c, std::string_view m, std::span<const BridgeArg> args, std::string_view answer,
              Invoke invoke) {
    JNIEnv* env = Env();
    // The frame must be open before the first reference is made and lasts until the return, so
    // invoke has to hand back a C++ value, not a Java reference.
    LocalFrame frame(env);
    jclass cls = Class(env, c);
    std::string sig = Signature(args, answer);
    jmethodID id = StaticMethod(env, cls, c, m, sig);
    std::vector<jvalue> values = Args(env, args);
    auto result = invoke(env, cls, id, values.data());
    // After a Java exception the result means nothing; Check raises BridgeError before it can be
    // returned.
    Check(env, std::string(c) + "." + std::string(m));
    return result;
  }
};

std::vector<std::filesystem::path> JniBridge::VmLibraryCandidates() {
  std::vector<std::filesystem::path> candidates;
  // JAVA_HOME is tried before the path built in: /opt/jdk gives /opt/jdk/lib/server/libjvm.so. An
  // empty value counts as unset.
  if (const char* home = std::getenv("JAVA_HOME"); home && *home)
    candidates.push_back(std::filesystem::path(home) / "lib" / "server" / "libjvm.so");
#ifdef FIGHTCORE_LIBJVM
  candidates.emplace_back(FIGHTCORE_LIBJVM);
#endif
  return candidates;
}

std::unique_ptr<JniBridge> JniBridge::Start(const Options& options) {
  Vm& shared = TheVm();
  std::lock_guard guard(shared.lock);
  if (!shared.vm) {
    void* library = nullptr;
    std::string tried;
    for (const auto& candidate : VmLibraryCandidates()) {
      library = dlopen(candidate.c_str(), RTLD_NOW | RTLD_GLOBAL);
      if (library) break;
      tried.append(" ").append(candidate.string());
    }
    if (!library) throw BridgeError("no Java VM library could be opened (tried:" + tried + ")");
    auto created = reinterpret_cast<CreatedVms>(dlsym(library, "JNI_GetCreatedJavaVMs"));
    auto create = reinterpret_cast<CreateVm>(dlsym(library, "JNI_CreateJavaVM"));
    if (!created || !create) throw BridgeError("the Java VM library lacks the invocation functions");
    JavaVM* existing = nullptr;
    jsize count = 0;
    // A VM that other code in the process started is adopted, since a second one cannot be
    // created.
    if (created(&existing, 1, &count) == JNI_OK && count > 0) {
      shared.vm = existing;
    } else {
      std::string classPath = "-Djava.class.path=";
      classPath.append(options.classPath);
      // -Xrs makes the VM use fewer operating system signals, leaving them to the host program.
      // The caller's options follow.
      std::vector<std::string> texts{std::move(classPath), "-Xrs"};
      texts.insert(texts.end(), options.vmOptions.begin(), options.vmOptions.end());
      std::vector<JavaVMOption> vmOptions(texts.size());
      // The options point into texts, so texts must be complete before this loop and stay alive
      // until create returns.
      for (std::size_t i = 0; i < texts.size(); ++i) vmOptions[i].optionString = texts[i].data();
      JavaVMInitArgs init{};
      init.version = JNI_VERSION_1_8;
      init.nOptions = static_cast<jint>(vmOptions.size());
      init.options = vmOptions.data();
      init.ignoreUnrecognized = JNI_FALSE;
      JavaVM* vm = nullptr;
      JNIEnv* env = nullptr;
      jint result = create(&vm, reinterpret_cast<void**>(&env), &init);
      if (result != JNI_OK) throw BridgeError("the Java VM did not start (JNI error " + std::to_string(result) + ")");
      // Stored at once, so that if the message class below cannot be loaded, the next Start reuses
      // this VM instead of creating another.
      shared.vm = vm;
    }
    shared.classPath = options.classPath;
  } else if (shared.classPath != options.classPath) {
    // The class path is fixed once the VM runs, so a later Start with another one is refused
    // rather than left to miss classes.
    throw BridgeError("the Java VM already runs with the class path '" + shared.classPath + "'");
  }

  auto state = std::make_unique<State>();
  state->vm = shared.vm;
  JNIEnv* env = state->Env();
  {
    LocalFrame frame(env);
    jclass messages = state->Class(env, options.messageClass);
    if (!shared.nativesBound) {
      // Name and signature must match the Java declaration exactly: a static native send with
      // three strings and no result.
      JNINativeMethod send{const_cast<char*>("send"),
                           const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                           reinterpret_cast<void*>(&SendFromJava)};
      if (env->RegisterNatives(messages, &send, 1) != JNI_OK) {
        state->Check(env, options.messageClass);
        throw BridgeError(options.messageClass + ": its native send could not be bound");
      }
      shared.nativesBound = true;
    }
  }
  return std::unique_ptr<JniBridge>(new JniBridge(std::move(state)));
}

JniBridge::JniBridge(std::unique_ptr<State> state) : state_(std::move(state)) {}

JniBridge::~JniBridge() {
  try {
    // Getting the environment may throw, which a destructor must not let out, hence the try around
    // the whole release.
    JNIEnv* env = state_->Env();
    for (auto& [name, cls] : state_->classes) env->DeleteGlobalRef(cls);
  } catch (...) {
    // A thread that cannot attach any more leaves the references to the VM's end.
  }
}

bool JniBridge::HasClass(std::string_view className) {
  JNIEnv* env = state_->Env();
  LocalFrame frame(env);
  try {
    state_->Class(env, className);
    return true;
  } catch (const BridgeError& e) {
    std::string_view text = e.what();
    // A class that is there but whose static initialiser failed is an error, not an absence.
    if (text.find("ExceptionInInitializerError") != std::string_view::npos) throw;
    return false;
  }
}

void JniBridge::CallStatic(std::string_view c, std::string_view m, std::span<const BridgeArg> args) {
  state_->Static(c, m, args, "V", [](JNIEnv* env, jclass cls, jmethodID id, const jvalue* values) {
    env->CallStaticVoidMethodA(cls, id, values);
    // Static keeps the result in a variable, which cannot be void, so a dummy 0 is returned.
    return 0;
  });
}

bool JniBridge::CallStaticBool(std::string_view c, std::string_view m, std::span<const BridgeArg> args) {
  return state_->Static(c, m, args, "Z", [](JNIEnv* env, jclass cls, jmethodID id, const jvalue* values) {
    return env->CallStaticBooleanMethodA(cls, id, values) == JNI_TRUE;
  });
}

int JniBridge::CallStaticInt(std::string_view c, std::string_view m, std::span<const BridgeArg> args) {
  return state_->Static(c, m, args, "I", [](JNIEnv* env, jclass cls, jmethodID id, const jvalue* values) {
    return static_cast<int>(env->CallStaticIntMethodA(cls, id, values));
  });
}

std::string JniBridge::CallStaticString(std::string_view c, std::string_view m, std::span<const BridgeArg> args) {
  return state_->Static(c, m, args, "Ljava/lang/String;",
                        [](JNIEnv* env, jclass cls, jmethodID id, const jvalue* values) {
                          auto answer = static_cast<jstring>(env->CallStaticObjectMethodA(cls, id, values));
                          // No string call is allowed with an exception pending. The empty text
                          // never reaches the caller, because the Check in Static then throws.
                          if (env->ExceptionCheck()) return std::string();
                          return FromJava(env, answer);
                        });
}

int JniBridge::GetStaticInt(std::string_view c, std::string_view field) {
  JNIEnv* env = state_->Env();
  LocalFrame frame(env);
  jclass cls = state_->Class(env, c);
  return static_cast<int>(env->GetStaticIntField(cls, state_->StaticField(env, cls, c, field, "I")));
}

std::string JniBridge::GetStaticString(std::string_view c, std::string_view field) {
  JNIEnv* env = state_->Env();
  LocalFrame frame(env);
  jclass cls = state_->Class(env, c);
  auto text = static_cast<jstring>(env->GetStaticObjectField(cls, state_->StaticField(env, cls, c, field, "Ljava/lang/String;")));
  return FromJava(env, text);
}

namespace {

// The object held by a static field of any object type: the field is looked up by name through
// reflection, because its declared type is the Android side's own.
jobject StaticObject(JNIEnv* env, jclass cls, std::string_view c, std::string_view field) {
  // getField sees public fields only, inherited ones included. The object returned is a local
  // reference, so the caller must have a LocalFrame open.
  jclass classClass = env->FindClass("java/lang/Class");
  jmethodID getField = classClass ? env->GetMethodID(classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;") : nullptr;
  jclass fieldClass = env->FindClass("java/lang/reflect/Field");
  jmethodID get = fieldClass ? env->GetMethodID(fieldClass, "get", "(Ljava/lang/Object;)Ljava/lang/Object;") : nullptr;
  if (!getField || !get) {
    std::string text = TakeException(env);
    throw BridgeError("reflection is not available: " + text);
  }
  // The class can be the receiver here because a jclass is itself a java.lang.Class object.
  jobject reflected = env->CallObjectMethod(cls, getField, ToJava(env, field));
  if (std::string text = TakeException(env); !text.empty())
    throw BridgeError(std::string(c) + "." + std::string(field) + ": " + text);
  // Field.get ignores its argument for a static field, so null will do. For an instance field it
  // throws, and the check below makes that a BridgeError.
  jobject value = env->CallObjectMethod(reflected, get, nullptr);
  if (std::string text = TakeException(env); !text.empty())
    throw BridgeError(std::string(c) + "." + std::string(field) + ": " + text);
  return value;
}

}  // namespace

bool JniBridge::HasStaticObject(std::string_view c, std::string_view field) {
  JNIEnv* env = state_->Env();
  LocalFrame frame(env);
  return StaticObject(env, state_->Class(env, c), c, field) != nullptr;
}

void JniBridge::CallOnStaticObject(std::string_view c, std::string_view field, std::string_view method,
                                   std::span<const BridgeArg> args) {
  JNIEnv* env = state_->Env();
  LocalFrame frame(env);
  jobject target = StaticObject(env, state_->Class(env, c), c, field);
  if (!target) throw BridgeError(std::string(c) + "." + std::string(field) + " holds no object");
  // Taken from the object itself, not from the field's declared type, so methods that only its
  // actual class has are found too.
  jclass targetClass = env->GetObjectClass(target);
  std::string sig = Signature(args, "V");
  // Not cached: the object's class may change between calls.
  jmethodID id = env->GetMethodID(targetClass, std::string(method).c_str(), sig.c_str());
  if (!id) {
    state_->Check(env, method);
    throw BridgeError(std::string(method) + sig + ": no such method");
  }
  std::vector<jvalue> values = state_->Args(env, args);
  env->CallVoidMethodA(target, id, values.data());
  state_->Check(env, std::string(c) + "." + std::string(field) + "." + std::string(method));
}

}  // namespace Engine
