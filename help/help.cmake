# The help compiler turns the readable page sources into the two help files, and the
# files are embedded in the program so that every new book receives them.
add_executable(qb_helpc ${CMAKE_SOURCE_DIR}/help/helpc.cc)
target_include_directories(qb_helpc PRIVATE ${CMAKE_SOURCE_DIR}/src)

file(GLOB QB_HELP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/help/pages/*.txt)
set(QB_HELP_DIR ${CMAKE_BINARY_DIR}/helpfiles)
set(QB_HELP_DATA_CC ${CMAKE_BINARY_DIR}/help_data.cc)
add_custom_command(
  OUTPUT ${QB_HELP_DIR}/QBK1.HLP ${QB_HELP_DIR}/QBK2.HLP ${QB_HELP_DATA_CC}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QB_HELP_DIR}
  COMMAND qb_helpc --out ${QB_HELP_DIR}/QBK1.HLP ${QB_HELP_SOURCES}
  COMMAND qb_helpc --out ${QB_HELP_DIR}/QBK2.HLP ${QB_HELP_SOURCES}
  COMMAND qb_helpc --embed ${QB_HELP_DATA_CC} ${QB_HELP_DIR}/QBK1.HLP ${QB_HELP_DIR}/QBK2.HLP
  DEPENDS qb_helpc ${QB_HELP_SOURCES}
  COMMENT "Compiling help pages")
