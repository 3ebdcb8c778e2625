// The driver list, the current driver and the module functions.
#include <cstdlib>

#include "audio/objects/sound.h"
#include "platform/system/runtime.h"

namespace {

// The state the driver functions share, reached through List(). The list runs from head along
// _succ and owns nothing; only the Null driver is owned, by the null member. current stays null
// until a driver is first selected.
struct Drivers {
  TAudioDriver* head = nullptr;
  TAudioDriver* current = nullptr;
  std::unique_ptr<TAudioDriver> null;
  bool started = false;
};

void ShutdownAtExit();

// The module's start-up runs on first use, so that drivers made by other
// units' start-up find the list, with the Null driver first in it, whatever
// the order of start-up.
Drivers& List() {
  static Drivers drivers;
  if (!drivers.started) {
    // Set before the Null driver is made, because its constructor calls List() again; with the
    // flag still false that inner call would make another driver, without end.
    drivers.started = true;
    drivers.null.reset(new TAudioDriver());
    // Registered after the list is made, so it runs before the list goes:
    // the device closes and its thread is joined while everything it uses
    // still stands.
    std::atexit(ShutdownAtExit);
  }
  return drivers;
}

void ShutdownAtExit() {
  Drivers& d = List();
  if (d.current) d.current->Shutdown();
  d.current = nullptr;
}

}  // namespace

// Links the new driver in at the head, so making A and then B gives B, A, Null. The destructor
// does not unlink, so a driver has to outlive every walk of the list.
TAudioDriver::TAudioDriver() {
  Drivers& d = List();
  _succ = d.head;
  d.head = this;
}

TSoundPtr TAudioDriver::CreateSound(const std::shared_ptr<TAudioSample>&, int) { return std::make_shared<TSound>(); }
TChannelPtr TAudioDriver::AllocChannel() { return std::make_shared<TChannel>(); }
// TSound::Load answers null for a null sample and otherwise calls CreateSound on the current
// driver, which need not be this one.
TSoundPtr TAudioDriver::LoadSound(const std::shared_ptr<TAudioSample>& sample, int flags) {
  return TSound::Load(sample, flags);
}

// Null becomes current before the search, so an unknown name or a failed Startup still leaves a
// driver in place. Naming the current driver shuts it down and starts it again. The newest match
// decides: if its Startup fails, no older driver of the same name is tried.
int SetAudioDriver(const std::string& name) {
  Drivers& d = List();
  const std::string wanted = Lower(name);
  if (d.current) d.current->Shutdown();
  d.current = d.null.get();
  for (TAudioDriver* driver = d.head; driver; driver = driver->_succ) {
    if (Lower(driver->Name()) != wanted) continue;
    if (!driver->Startup()) return 0;
    d.current = driver;
    return 1;
  }
  return 0;
}

TAudioDriver* GetAudioDriver() {
  Drivers& d = List();
  // The default is tried only while nothing is current. An earlier failed SetAudioDriver has left
  // Null current, so it does not lead here.
  if (!d.current && !SetAudioDriver("ZuroVezav")) SetAudioDriver("Null");
  return d.current;
}

std::vector<std::string> AudioDrivers() {
  std::vector<std::string> names;
  // Null sits at the tail, so it is the first name lost when there are more than 100 drivers.
  for (TAudioDriver* d = List().head; d && names.size() < 100; d = d->_succ) names.push_back(d->Name());
  return names;
}

int AudioDriverExists(const std::string& name) {
  const std::string wanted = Lower(name);
  for (TAudioDriver* d = List().head; d; d = d->_succ)
    if (Lower(d->Name()) == wanted) return 1;
  return 0;
}

TSoundPtr LoadSound(const std::shared_ptr<TAudioSample>& sample, int flags) {
  return GetAudioDriver()->LoadSound(sample, flags);
}

TSoundPtr LoadSound(const std::string& path, int flags) { return GetAudioDriver()->LoadSound(LoadAudioSample(path), flags); }

TChannelPtr PlaySound(const TSoundPtr& sound, const TChannelPtr& channel) { return sound ? sound->Play(channel) : nullptr; }
TChannelPtr CueSound(const TSoundPtr& sound, const TChannelPtr& channel) { return sound ? sound->Cue(channel) : nullptr; }
TChannelPtr AllocChannel() { return GetAudioDriver()->AllocChannel(); }

namespace {
template <class F>
int On(const TChannelPtr& channel, F f) {
  return channel ? f(*channel) : 0;
}
}  // namespace

// The comma drops the channel's own answer, so commands give 0 for any channel, while the queries
// pass their result through.
int StopChannel(const TChannelPtr& c) { return On(c, [](TChannel& x) { return x.Stop(), 0; }); }
int ChannelPlaying(const TChannelPtr& c) { return On(c, [](TChannel& x) { return x.Playing(); }); }
int GetPosition(const TChannelPtr& c) { return On(c, [](TChannel& x) { return x.GetPosition(); }); }
int SetChannelVolume(const TChannelPtr& c, float v) { return On(c, [&](TChannel& x) { return x.SetVolume(v), 0; }); }
int SetChannelPan(const TChannelPtr& c, float p) { return On(c, [&](TChannel& x) { return x.SetPan(p), 0; }); }
int SetChannelDepth(const TChannelPtr& c, float d) { return On(c, [&](TChannel& x) { return x.SetDepth(d), 0; }); }
int SetChannelRate(const TChannelPtr& c, float r) { return On(c, [&](TChannel& x) { return x.SetRate(r), 0; }); }
int PauseChannel(const TChannelPtr& c) { return On(c, [](TChannel& x) { return x.SetPaused(1), 0; }); }
int ResumeChannel(const TChannelPtr& c) { return On(c, [](TChannel& x) { return x.SetPaused(0), 0; }); }
int InitChannel(const TChannelPtr& c) { return On(c, [](TChannel& x) { return x.Restart(), 0; }); }
int SetChannelStartDelay(const TChannelPtr& c, float ms) {
  return On(c, [&](TChannel& x) { return x.SetStartDelay(ms), 0; });
}
int GetChannelStartDelay(const TChannelPtr& c) { return On(c, [](TChannel& x) { return x.GetStartDelay(); }); }
