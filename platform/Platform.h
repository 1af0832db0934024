// The facilities the game reaches, gathered in one place. app/ (or a test, or a tool) picks the
// backends and fills this in before the first frame; game code reaches them through Platform().
// A facility that is not there is null: code that needs it checks.
#pragma once

namespace pb {

class Clock;
class Random;
class InputSource;
class Renderer;
class AudioOutput;
class Files;
class UsageStatistics;
class Settings;
class PreferenceStore;
class WebClient;
class CloudDatabase;
class SignIn;
class Adverts;
class GameServices;
class TextShaper;
class Clipboard;
class LinkOpener;

struct PlatformServices {
    Clock* clock = nullptr;
    Random* random = nullptr;
    InputSource* input = nullptr;
    Renderer* renderer = nullptr;
    AudioOutput* audio = nullptr;
    Files* files = nullptr;
    UsageStatistics* usage = nullptr;
    Settings* settings = nullptr;
    PreferenceStore* preferences = nullptr;  // platform/PreferenceStore.h
    WebClient* web = nullptr;                // platform/Web.h
    CloudDatabase* cloud = nullptr;          // platform/CloudDatabase.h
    SignIn* signIn = nullptr;                // platform/SignIn.h
    Adverts* adverts = nullptr;              // platform/Adverts.h
    GameServices* gameServices = nullptr;    // platform/GameServices.h
    TextShaper* textShaper = nullptr;        // platform/TextShaper.h
    Clipboard* clipboard = nullptr;          // platform/Clipboard.h
    LinkOpener* links = nullptr;             // platform/Links.h
};

PlatformServices& Platform();

}  // namespace pb
