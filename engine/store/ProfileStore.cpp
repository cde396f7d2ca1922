// The profile store: an in-memory map that serves every read, mirrored to one SQLite table.
// Writes land in the map at once and are staged; Flush() commits the staged keys in a single
// transaction. WAL with synchronous=NORMAL means a killed process loses at most the writes since
// the last flush and never leaves a damaged file (only power loss can cost the last commits).
#include "engine/store/ProfileStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/ProfileStoreImpl.h"

namespace bk {

const StoreValue* ProfileStore::Impl::Lookup(const std::string& key, StoreValue::Kind kind) const {
  const auto it = map.find(key);
  if (it == map.end()) return nullptr;
  if (it->second.value.kind != kind) {
    // The reader's default stands, but an edited file must not lose a value without a word.
    WarnOnce(key, "profile store: key '" + key + "' holds " + KindName(it->second.value.kind) + ", read as " +
                      KindName(kind) + "; using the default");
    return nullptr;
  }
  return &it->second.value;
}

const char* ProfileStore::Impl::KindName(StoreValue::Kind kind) {
  switch (kind) {
    case StoreValue::Kind::Int: return "an int";
    case StoreValue::Kind::Float: return "a float";
    case StoreValue::Kind::Text: return "a text";
  }
  return "?";
}

void ProfileStore::Impl::WarnOnce(const std::string& key, const std::string& text) const {
  if (warned.insert(key).second) Warning(text);
}

void ProfileStore::Impl::Set(const std::string& key, StoreValue&& value) {
  auto [it, inserted] = map.try_emplace(key);
  Entry& entry = it->second;
  // The game rewrites unchanged settings freely; only real changes cost a commit.
  if (!inserted && SameValue(entry.value, value)) return;
  entry.value = std::move(value);
  if (!entry.staged) {
    entry.staged = true;
    staged.push_back(&*it);
  }
}

int ProfileStore::Impl::Write(const std::string& key, const StoreValue& v) {
  sqlite3_reset(upsert);
  int rc = BindText(upsert, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 2, KindCode(v.kind));
  if (rc == SQLITE_OK)
    rc = v.kind == StoreValue::Kind::Int ? sqlite3_bind_int(upsert, 3, v.i) : sqlite3_bind_null(upsert, 3);
  if (rc == SQLITE_OK)
    rc = v.kind == StoreValue::Kind::Float ? sqlite3_bind_double(upsert, 4, v.f) : sqlite3_bind_null(upsert, 4);
  if (rc == SQLITE_OK)
    rc = v.kind == StoreValue::Kind::Text ? BindText(upsert, 5, v.s) : sqlite3_bind_null(upsert, 5);
  if (rc == SQLITE_OK) rc = sqlite3_step(upsert);
  sqlite3_clear_bindings(upsert);  // the bound text belongs to the map, do not keep it
  sqlite3_reset(upsert);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int ProfileStore::Impl::Run(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void ProfileStore::Impl::Flush() {
  if (!db && attachable) TryAttach();
  if (staged.empty()) return;
  if (!db && attachable) return;  // kept staged until the file can be used
  if (db) {
    int rc = Run(begin);
    for (size_t n = 0; rc == SQLITE_OK && n < staged.size(); ++n)
      rc = Write(staged[n]->first, staged[n]->second.value);
    if (rc == SQLITE_OK) rc = Run(commit);
    if (rc != SQLITE_OK) {
      const std::string why = DbError();
      if (!sqlite3_get_autocommit(db)) Run(rollback);
      // Everything stays staged, so the next frame's flush tries again.
      if (!flushFailing)
        Error("profile store: saving to " + path + " failed (" + why + "); will keep retrying");
      flushFailing = true;
      return;
    }
    if (flushFailing) Info("profile store: saving to " + path + " works again");
    flushFailing = false;
  }
  for (Map::value_type* kv : staged) kv->second.staged = false;
  staged.clear();
}
ProfileStore::ProfileStore(const std::string& path, Log* log) : ProfileStore(path, log, Retry{}) {}

ProfileStore::ProfileStore(const std::string& path, Log* log, Retry retry) : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  impl_->log = log;
  impl_->retry = retry;
  impl_->meantToSave = true;
  impl_->Open();
}

ProfileStore::ProfileStore(Log* log, std::nullptr_t) : impl_(std::make_unique<Impl>()) { impl_->log = log; }

std::unique_ptr<ProfileStore> ProfileStore::MemoryOnly(Log* log) {
  return std::unique_ptr<ProfileStore>(new ProfileStore(log, nullptr));
}

ProfileStore::~ProfileStore() {
  // The last chance to reach the file: a session in memory tries to attach now, not after the
  // interval since its last try, or whatever it changed since then would be dropped.
  if (!impl_->db && impl_->attachable) impl_->nextAttach = Clock::time_point{};
  impl_->Flush();
  if (!impl_->staged.empty() && !impl_->attachable)  // played in memory: said so at the start
    impl_->Error("profile store: " + std::to_string(impl_->staged.size()) + " changes could not be saved to " +
                 impl_->path);
  impl_->CloseDb();
  if (impl_->locked) ProfileLock::Release(impl_->lockId);
}

int32_t ProfileStore::GetInt(const std::string& key, int32_t def) const {
  const StoreValue* v = impl_->Lookup(key, StoreValue::Kind::Int);
  return v ? v->i : def;
}

int32_t ProfileStore::GetCount(const std::string& key, int32_t def) const {
  const StoreValue* v = impl_->Lookup(key, StoreValue::Kind::Int);
  const int32_t value = v ? v->i : def;
  if (value >= 0) return value;
  impl_->WarnOnce(key, "profile store: key '" + key + "' holds " + std::to_string(value) +
                           ", which cannot be a count; reading it as 0");
  return 0;
}

float ProfileStore::GetFloat(const std::string& key, float def) const {
  const StoreValue* v = impl_->Lookup(key, StoreValue::Kind::Float);
  return v ? v->f : def;
}

float ProfileStore::GetFloat(const std::string& key, float def, float lo, float hi) const {
  const StoreValue* v = impl_->Lookup(key, StoreValue::Kind::Float);
  if (!v) return def;
  if (!std::isfinite(v->f)) {
    impl_->WarnOnce(key, "profile store: key '" + key + "' holds a value that is not a number; using " +
                             std::to_string(def));
    return def;
  }
  if (v->f < lo || v->f > hi) {
    const float clamped = std::clamp(v->f, lo, hi);
    impl_->WarnOnce(key, "profile store: key '" + key + "' holds " + std::to_string(v->f) + ", outside " +
                             std::to_string(lo) + ".." + std::to_string(hi) + "; using " + std::to_string(clamped));
    return clamped;
  }
  return v->f;
}

std::string ProfileStore::GetString(const std::string& key, const std::string& def) const {
  const StoreValue* v = impl_->Lookup(key, StoreValue::Kind::Text);
  return v ? v->s : def;
}

void ProfileStore::SetInt(const std::string& key, int32_t value) {
  StoreValue v;
  v.kind = StoreValue::Kind::Int;
  v.i = value;
  impl_->Set(key, std::move(v));
}

void ProfileStore::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    // Would read back as garbage (NaN goes to disk as NULL); keep the last good value.
    impl_->Error("profile store: refused to store " + std::to_string(value) + " under '" + key + "'");
    return;
  }
  StoreValue v;
  v.kind = StoreValue::Kind::Float;
  v.f = value;
  impl_->Set(key, std::move(v));
}

void ProfileStore::SetString(const std::string& key, const std::string& value) {
  StoreValue v;
  v.kind = StoreValue::Kind::Text;
  v.s = value;
  impl_->Set(key, std::move(v));
}

std::optional<StoreValue> ProfileStore::Find(const std::string& key) const {
  const auto it = impl_->map.find(key);
  if (it == impl_->map.end()) return std::nullopt;
  return it->second.value;
}

std::vector<std::string> ProfileStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(impl_->map.size());
  for (const auto& [key, entry] : impl_->map) keys.push_back(key);
  std::sort(keys.begin(), keys.end());  // char_traits<char> orders as unsigned bytes: UTF-8 order
  return keys;
}

void ProfileStore::Flush() { impl_->Flush(); }

const std::string& ProfileStore::Path() const { return impl_->path; }

bool ProfileStore::Persistent() const { return impl_->db != nullptr; }

bool ProfileStore::Unsaved() const { return impl_->meantToSave && (!impl_->db || impl_->flushFailing); }

bool ProfileStore::HeldByAnotherGame() const { return impl_->heldElsewhere; }

}  // namespace bk
