; The harness's side of the C64: stand-ins for the KERNAL entries the displayers call, and the calls into them.

.export _run_program, _call_irq, _getin_stub, _chrout_stub, _kernal_irq_stub, _irq_return_stub, _kernalIrqs
.export _event, _eventLog, _eventsLeft, _eventA, _eventX, _eventY
.import _harness_getin, _harness_chrout, _harness_event, _harness_stop

.segment "DATA"
target:     .word 0
savedA:     .byte 0
savedX:     .byte 0
savedY:     .byte 0
_kernalIrqs: .byte 0
_eventLog:  .byte 0         ; bit 7: print every event instead of counting
_eventsLeft: .byte 0        ; the event that reaches 0 ends the run (sim65 -c then prints the cycles so far)
_eventA:    .byte 0
_eventX:    .byte 0
_eventY:    .byte 0

.segment "CODE"
; Calls the program at A/X like SYS does; it returns with RTS.
_run_program:
        sta     target
        stx     target + 1
        jsr     go
        rts
go:     jmp     (target)

; One interrupt through the vector at $0314, as the KERNAL's entry does after saving the registers. The handler
; leaves through $EA31 or $EA81, whose stand-ins return here.
_call_irq:
        jmp     ($0314)

; GETIN: the harness decides when a key comes (0: none); the flags follow A as the KERNAL's do.
_getin_stub:
        jsr     _harness_getin
        cmp     #0
        rts

; CHROUT: logs the character, keeps the registers.
_chrout_stub:
        sta     savedA
        stx     savedX
        sty     savedY
        ldx     #0
        jsr     _harness_chrout
        lda     savedA
        ldx     savedX
        ldy     savedY
        rts

; $EA31, the KERNAL's interrupt work (keyboard and clock): counted.
_kernal_irq_stub:
        jsr     _event
        inc     _kernalIrqs
        rts

; $EA81, the KERNAL's register restore and RTI.
_irq_return_stub:
        jsr     _event
        rts

; An event: a trapped instruction of the program (its trap calls this before running the instruction) or the
; handler's arrival at $EA31/$EA81. Counting takes the same cycles every time, so the timing runs can take the
; overhead of the events before the last one off again: the trap's JSR 6, this routine 27, the trap's RTS 6.
_event:
        php
        bit     _eventLog
        bmi     log
        dec     _eventsLeft
        beq     stop
        plp
        rts
stop:   jmp     _harness_stop

log:    sta     _eventA
        stx     _eventX
        sty     _eventY
        tsx
        lda     $0102,x                 ; the return address: the caller's JSR + 2
        pha
        lda     $0103,x
        tax
        pla
        jsr     _harness_event
        lda     _eventA
        ldx     _eventX
        ldy     _eventY
        plp
        rts
