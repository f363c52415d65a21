# Makes the shared sample content folder once per build tree.
if(NOT EXISTS ${DIR}/orlendy.mdb)
  file(REMOVE_RECURSE ${DIR})
  file(MAKE_DIRECTORY ${DIR})
  execute_process(COMMAND ${TOOL} ${DIR} --password testpass RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "tutor-content failed: ${rc}")
  endif()
endif()
