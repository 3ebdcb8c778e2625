# sample_reader_fuzz(<reader>): the fuzz target sample_<reader> of one reader
# of the sample loader, and its seed writer.
function(sample_reader_fuzz reader)
  pecklon_fuzz_target(sample_${reader}
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/sample_reader_fuzz.cpp LIBS fuzzlib_sound)
  target_compile_definitions(fuzz_sample_${reader} PRIVATE SAMPLE_READER_${reader})
  pecklon_fuzz_corpus(sample_${reader}
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/make_sample_corpus.cpp LIBS fuzzlib_sample_fixtures)
  target_compile_definitions(make_sample_${reader}_corpus PRIVATE SAMPLE_READER_${reader})
endfunction()
