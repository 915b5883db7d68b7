# Tests of the web build's programs that Node's run cannot pass, by reason
# (ctest reads this file as the build folder's CTestCustom.cmake). Each runs
# natively.
set(CTEST_CUSTOM_TESTS_IGNORE
  # GoogleTest's capture of standard error sees nothing of what emscripten
  # writes there.
  assets_tests.WorkFilesTest.JpegScrambledWithAnotherKeyIsUnscrambledWithTheKeyItShows
  shell_tests.PlayerVolumeTest.AnUnreadableFileStartsAtFullVolumeAndSaysWhy
  shell_tests.SkipModeTest.ADamagedFileIsSaidOnceCountsAsEmptyAndIsReplaced
  shell_tests.WindowMemoryTest.ADamagedFileIsNamedOnceAndTheWindowOpensAtItsFirstSize
  text_font_folder_tests.FontFolder.ALongCollectionGivesItsFirstFacesAndSaysSo
  # Node's view of the real disk: FIFOs and folders in a file's place are not
  # told apart as the system tells them, and names that are not UTF-8 (raw
  # Shift_JIS) cannot pass through JavaScript's strings.
  assets_tests.FileReaderTest.OnDiskOnlyRegularFilesAreReadAndLinksAreFollowed
  assets_tests.GameFolderResolverTest.MatchesEachComponentInAnyLetterCaseAndEitherSpellingOnDisk
  assets_tests.SpecialFilesTest.AStartScenarioThatIsNoFileStopsTheStartWithItsMessage
  assets_tests.SpecialFilesTest.EachCommandReportsItsOwnMessageAndTheGameGoesOn
  assets_tests.SpecialFilesTest.PackedPicturesAndTheirWorkFile
  graphics_movie_tests.Movie.FilesThatCannotPlayAreReportedAndTheScenarioGoesOn
  # Folder times in whole seconds: files the test itself puts in a folder,
  # behind the game's back, after the game listed it in the same second are
  # not seen (what the game writes goes through its resolver, which notes it).
  assets_tests.WorkFilesTest.LeftoversOfAnEarlierRunAreReplacedAndEveryWorkFileGoesAtExit
  graphics_layer_tests.LayerFrames.AddKeepsEarlierPicturesAndAPlainLoadClears
  graphics_layer_tests.LayerFrames.BlackMaskColourShowsWhiteAndEarlierFills
  graphics_layer_tests.LayerFrames.CharacterGroupAtHalfOverTheBackground
  graphics_layer_tests.LayerFrames.CharacterPlacedLeftOfTheScreenIsCut
  graphics_layer_tests.LayerFrames.PartPictureAtFrameThree
  # Sockets (a loopback listener) and non-blocking pipes, which emscripten
  # does not give a program under Node.
  graphics_movie_tests.Movie.ListsAndPlaylistsAreRefusedWithoutOpeningWhatTheyName
  shell_tests.TextHook.AFullNonBlockingPipeLeavesOutOnlyThePagesThatFindNoRoom
)
