#pragma once
// The register of setting ids passed to encodedecode::resRead / resWrite. The id is the
// contract between the writer and the readers of a value, and between one installation's
// stored settings and the next version, so an id is never reused for something else.
// Owners are given by subsystem number. Values are texts: on/off "1"/"0" unless noted,
// numbers in decimal, the empty text means "not set".
#include <cstdint>
#include <span>

namespace SettingsIds {

using Id = std::int64_t;

// Per-track values, 'STR ' resources of the media file (written by the tag writer).
inline constexpr Id TrackFirstColumn = 1;  // 1..32: the record's text column of that number
inline constexpr Id TrackTitle = 1;
inline constexpr Id TrackIntroTime = 4;
inline constexpr Id TrackSegueTime = 5;
inline constexpr Id TrackCategories = 6;
inline constexpr Id TrackCueinTime = 7;
inline constexpr Id TrackPitchOffset = 8;
inline constexpr Id TrackBpm = 11;
inline constexpr Id TrackVolumeLevel = 13;
inline constexpr Id TrackLastColumn = 32;
inline constexpr Id TrackUniqueID = 45;
inline constexpr Id TrackColorOverride = 46;  // "True" / "False"
inline constexpr Id TrackColor = 47;
inline constexpr Id TrackFadeOverride = 52;
inline constexpr Id TrackCueMemories = 53;
inline constexpr Id TrackHotKey = 54;
inline constexpr Id TrackLastId = 54;  // the fork reader finds ids 1..54 only

// 1 Utility module
inline constexpr Id LegacyTakeoverDone = 3366;  // "True" after the first orderly quit
// 3 Library database file
inline constexpr Id LibraryVersion = 3211;
inline constexpr Id LibraryVersionStage = 3391;
inline constexpr Id LogsFolderCounter = 3329;
// 11 Scripted and web players
inline constexpr Id DrmWarningOff = 3378;       // "true" (lower case)
inline constexpr Id ProductSiteAddress = 3430;  // the product's web site; empty: the default
// 14 Application object
inline constexpr Id VideoWindowSize = 3010;
inline constexpr Id VideoOutputMode = 3331;
// 15 Main window start-up and shutdown
inline constexpr Id LegacyAdminPassword = 3004;
inline constexpr Id SegueFadeLength = 3005;  // seconds, "##.0"
inline constexpr Id FadeInLength = 3008;     // seconds, "##.0"
inline constexpr Id PreviewVolume = 3016;
inline constexpr Id LegacyListFont = 3041;
inline constexpr Id AutoTrimLevel = 3045;
inline constexpr Id MicAttenuation = 3049;
inline constexpr Id MasterVolume = 3050;
inline constexpr Id LibrarySortOrder = 3097;
inline constexpr Id MixerShown = 3200;
inline constexpr Id LastUpdateCheckDay = 3205;
inline constexpr Id CommandSpaceSegueOff = 3333;
inline constexpr Id ReviewCountStart = 3360;
inline constexpr Id ReviewQuitCount = 3361;
inline constexpr Id ReviewPromptVersion = 3362;
inline constexpr Id LastRunVersion = 3370;
inline constexpr Id Mp3FixAtStartup = 3371;
inline constexpr Id LastCrashReport = 3385;
// 17 Track transitions and transport
inline constexpr Id LoopPlaylist = 3330;
// 19 Automatic sequencing and separation rules
inline constexpr Id AutoSegueOff = 3099;  // "0" while automatic segue is on
// 21 Themed controls and shared alert
inline constexpr Id RequestRowTextColor = 3009;
inline constexpr Id ListBarColor = 3374;
inline constexpr Id ListTextColor = 3375;
// 31 Menus
inline constexpr Id PresentationRemoteShortcuts = 3386;  // "True" / "False"
// 34 Playlist file writer and list dialogs
inline constexpr Id SaveAllPanes = 3337;
// 35 Open playlists pane
inline constexpr Id OwnPlaylistsExpanded = 3206;
inline constexpr Id ITunesPlaylistsExpanded = 3207;
// 36 Event list and event files
inline constexpr Id EventsEnabled = 3032;
inline constexpr Id EventsLinkedToPlaylistStart = 3227;
inline constexpr Id EventsFilePath = 3332;
// 39 Break triggers: where the network trigger inputs listen and whom they hear
inline constexpr Id TriggerListenAddress = 3420;   // an IP address; empty: 127.0.0.1
inline constexpr Id TriggerAllowedSenders = 3421;  // addresses; empty: the loopback only
// 40 Playlist scheduler and rules settings
inline constexpr Id RulesExcludedCategories = 3025;
inline constexpr Id RulesAction = 3026;  // "movedown", "remove" or "replace"
inline constexpr Id RulesMode = 3027;    // "warn" or "prevent"
inline constexpr Id RulesSameHour = 3028;
inline constexpr Id ArtistSeparationMinutes = 3029;
inline constexpr Id ArtistSeparationOn = 3030;
inline constexpr Id VocalistLimitOn = 3076;
inline constexpr Id MostMaleVocalists = 3077;
inline constexpr Id MostFemaleVocalists = 3078;
inline constexpr Id TitleSeparationMinutes = 3213;
inline constexpr Id TitleSeparationOn = 3214;
inline constexpr Id AlbumSeparationMinutes = 3215;
inline constexpr Id AlbumSeparationOn = 3216;
inline constexpr Id RulesEnabled = 3225;
inline constexpr Id LastScheduleFile = 3384;
// 41 Category editor and rotation settings
inline constexpr Id MultiCategoryReconciliation = 3377;
// 44 Server logging and metadata sender
inline constexpr Id NowPlayingTemplate = 3060;
inline constexpr Id RecentlyPlayedTemplate = 3061;
inline constexpr Id ComingUpTemplate = 3062;
inline constexpr Id ServerMetadataOn = 3067;
inline constexpr Id ServerRequestTemplate = 3068;
inline constexpr Id LegacyServerPassword = 3069;
inline constexpr Id LoggingExcludedCategories = 3116;
inline constexpr Id ServerUserName = 3204;
inline constexpr Id SendToUrlMode = 3218;
inline constexpr Id ServerPassword = 3335;   // kept in the keychain; empty here
inline constexpr Id SendToUrlMethod = 3365;  // "0" Get, "1" Post (older: "GET", "POST")
inline constexpr Id NowPlayingCopyPlace = 3373;
// 45 Log window
inline constexpr Id LogDayStartHour = 3093;
inline constexpr Id LogColumnWidths = 3381;
// 46 Log reports
inline constexpr Id LogReportCategoryFilter = 3380;
inline constexpr Id LogReportOptions = 3383;
inline constexpr Id LogMergeEncoding = 3388;
// 47 Reports and history windows
inline constexpr Id ErrorReportSenderName = 3368;
inline constexpr Id ErrorReportSenderEmail = 3369;
inline constexpr Id ErrorReportAddress = 3431;  // empty: the product site's "/report"
// 48 Import windows
inline constexpr Id ImportFilteredExtensions = 3075;
inline constexpr Id ImportFilteredExtensionsMark = 3210;  // "2"
inline constexpr Id ImportITunesMusicVideos = 3219;
inline constexpr Id MissingTitleOption = 3387;  // "True" / "False"
// 49 Automatic and dropped import
inline constexpr Id GenreTagsAsCategories = 3033;
inline constexpr Id OwnTagsAsCategories = 3034;
// 50 iTunes and Music library
inline constexpr Id ITunesMediaFolderFileID = 3013;
inline constexpr Id ITunesMediaFolderPath = 3014;
inline constexpr Id LastITunesImport = 3063;
// 53 Track editor fields
inline constexpr Id RenameFileOnSave = 3055;
// 56 Preferences general and display
inline constexpr Id PasswordProtectionOn = 3012;
inline constexpr Id KeepDrivesSpinning = 3018;
inline constexpr Id LibraryRowDisplayMode = 3020;
inline constexpr Id AutoSaveLibrary = 3031;
inline constexpr Id FullScreen = 3036;
inline constexpr Id ListFontSize = 3040;
inline constexpr Id LevelMetersOff = 3042;
inline constexpr Id PauseAtBreaks = 3047;
inline constexpr Id UserDataFolder = 3048;  // classic colon path
inline constexpr Id DialogsOff = 3051;
inline constexpr Id MaximiseSystemVolume = 3059;
inline constexpr Id ColorLabelsInLists = 3064;  // "1.1" on, "0" off
inline constexpr Id CategoryColorsInLists = 3066;
inline constexpr Id HideInterfaceButtons = 3089;
inline constexpr Id PlaylistRowDisplayMode = 3201;
inline constexpr Id TagTips = 3212;
inline constexpr Id WaveViewerOff = 3217;
inline constexpr Id ShowAlbumArt = 3224;
inline constexpr Id RemoteControlOn = 3363;
inline constexpr Id MediaKeysOn = 3379;
inline constexpr Id ListFont = 3382;
inline constexpr Id Mp3FixOn = 3390;
// 57 Audio outputs and voice recording
inline constexpr Id DiscreteOutput = 3011;
inline constexpr Id AutomaticGain = 3037;
inline constexpr Id PlaylistOutputDevice = 3070;
inline constexpr Id CueOutputDevice = 3071;
inline constexpr Id HotKeyOutputDevice = 3072;
inline constexpr Id TrackLengthLimitOn = 3094;
inline constexpr Id TrackLengthLimit = 3095;
inline constexpr Id MicInputDevice = 3112;
inline constexpr Id MicOutputDevice = 3113;
inline constexpr Id GlobalCueinOn = 3114;
inline constexpr Id GlobalCueinTime = 3115;
inline constexpr Id PlaylistOutputChannel = 3202;
inline constexpr Id CueOutputChannel = 3203;
inline constexpr Id SoundCheckOn = 3226;
// 58 Administration mode
inline constexpr Id AdminPassword = 3367;  // salted hash
// 59 Network library sync
inline constexpr Id SystemName = 3065;
inline constexpr Id WebCommandsEnabled = 3209;
inline constexpr Id WebCommandsAddress = 3440;  // an IP address; empty: 127.0.0.1
inline constexpr Id WebCommandsPort = 3441;     // a TCP port; empty: 42099
inline constexpr Id SharedLogsFolderName = 3228;
inline constexpr Id LibrarySyncOn = 3455;     // "1": the sync joins its station group
inline constexpr Id LibrarySyncPort = 3456;   // a UDP port; empty: 9090
inline constexpr Id LibrarySyncPeers = 3457;  // "host:port" entries; empty: the multicast group
// 61 Transfers and streams
// The server each network volume was last seen mounted from: lines "volume<TAB>address",
// the volume's name in small letters, the address without any login.
inline constexpr Id ServerVolumeAddresses = 3465;
// 63 MIDI mapping
inline constexpr Id MidiPreset = 3091;
// 66 Video titles
inline constexpr Id VideoTitleTextColor = 3338;
inline constexpr Id VideoTitleLogoImage = 3339;        // path or "none"
inline constexpr Id VideoTitleBackgroundImage = 3340;  // path or "none"
inline constexpr Id VideoTitleTypeface = 3341;
inline constexpr Id VideoTitleTextX = 3342;
inline constexpr Id VideoTitleTextY = 3343;
inline constexpr Id VideoTitleTextSize = 3344;
inline constexpr Id VideoTitleTextAlignment = 3345;
inline constexpr Id VideoTitleOverlayOn = 3346;
inline constexpr Id VideoTitleDuration = 3347;
inline constexpr Id VideoTitleAnimation = 3348;
inline constexpr Id VideoTitleIncludeAlbum = 3349;
inline constexpr Id VideoTitleIncludeYear = 3350;
inline constexpr Id VideoTitleIncludeCoverArt = 3351;
inline constexpr Id VideoTitleLogoSize = 3352;
inline constexpr Id VideoTitleLogoX = 3353;
inline constexpr Id VideoTitleLogoY = 3354;
inline constexpr Id VideoTitleLogoAlignment = 3355;
inline constexpr Id VideoTitleLogoSpinSpeed = 3356;
inline constexpr Id VideoTitleLogoSpinX = 3357;
inline constexpr Id VideoTitleLogoSpinY = 3358;
inline constexpr Id VideoTitleLogoSpinZ = 3359;
// 67 Sound effects
inline constexpr Id SoundEffectVolume = 3015;
inline constexpr Id HotKeysEnabled = 3017;
// 69 Library tools
inline constexpr Id TitleFileNameFormat = 3087;
// 71 Shared dialogs
inline constexpr Id HiddenButtonsMask = 3090;
inline constexpr Id ReviewPromptState = 3389;

// Window positions (owner 72): four ids per window, in the order left, top, width, height.
struct WindowPositionIds {
    Id left, top, width, height;
};
inline constexpr WindowPositionIds MainWindowPosition{3100, 3101, 3102, 3103};
inline constexpr WindowPositionIds PlayerHostWindowPosition{3104, 3105, 3106, 3107};
inline constexpr WindowPositionIds SoundEffectsWindowPosition{3108, 3109, 3110, 3111};
inline constexpr WindowPositionIds CategoryEditorWindowPosition{3117, 3118, 3119, 3120};
inline constexpr WindowPositionIds PlayHistoryWindowPosition{3082, 3088, 3080, 3081};
inline constexpr WindowPositionIds LogWindowPosition{3121, 3122, 3123, 3124};

// One row of the register.
struct Entry {
    Id id;
    int owner;            // owning subsystem
    const char* meaning;  // a few words
};

// Every id in use, ascending.
std::span<const Entry> all();
// The register's row of `id`, or null when the id is not in use.
const Entry* find(Id id);

// Where a value of that id lives when no file is given: ids of 2000 and up are
// application settings in the user defaults.
constexpr bool isApplicationSetting(Id id) { return id >= 2000; }
// The per-track ids that the fork reader finds.
constexpr bool isTrackValue(Id id) { return id >= 1 && id <= TrackLastId; }

}  // namespace SettingsIds
