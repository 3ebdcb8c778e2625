# foreign_reader_fuzz(<kind>): the fuzz target <kind>_reader of one foreign
# model reader (its harness <kind>_reader_fuzz.cpp beside the caller), and
# its seed writer.
function(foreign_reader_fuzz kind)
  pecklon_fuzz_target(${kind}_reader
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${kind}_reader_fuzz.cpp LIBS fuzzlib_model_fixtures)
  pecklon_fuzz_corpus(${kind}_reader
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/make_foreign_corpus.cpp LIBS fuzzlib_model_fixtures)
  target_compile_definitions(make_${kind}_reader_corpus PRIVATE FOREIGN_KIND="${kind}")
endfunction()
